#pragma once
// GlProgram: a linked vertex + fragment shader pair with its uniform locations looked up once.
// A shader that fails to compile is a programmer's bug: the log is printed and the program
// aborts, naming the shader.
#include <string>
#include <unordered_map>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <epoxy/gl.h>

namespace engine::gl {

class GlProgram {
 public:
  GlProgram() = default;
  GlProgram(const std::string& name, const std::string& vertex, const std::string& fragment,
            const std::string& defines = {});
  ~GlProgram();
  GlProgram(GlProgram&& o) noexcept;
  GlProgram& operator=(GlProgram&& o) noexcept;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Programs linked in this process so far (a link counts whether it succeeded or not).
  static unsigned linkCount();

  GLuint id() const { return program_; }
  void Use() const { glUseProgram(program_); }
  GLint Location(const char* uniform);

  void Set(const char* u, int v) { glUniform1i(Location(u), v); }
  void Set(const char* u, float v) { glUniform1f(Location(u), v); }
  void Set(const char* u, const glm::vec2& v) { glUniform2f(Location(u), v.x, v.y); }
  void Set(const char* u, const glm::vec3& v) { glUniform3f(Location(u), v.x, v.y, v.z); }
  void Set(const char* u, const glm::vec4& v) { glUniform4f(Location(u), v.x, v.y, v.z, v.w); }
  void Set(const char* u, const glm::mat4& m) { glUniformMatrix4fv(Location(u), 1, GL_FALSE, &m[0][0]); }
  void SetArray(const char* u, const glm::vec4* v, int count) { glUniform4fv(Location(u), count, &v[0][0]); }

 private:
  GLuint program_ = 0;
  // Keyed by the literal's address: callers pass string literals, and a lookup then costs no
  // allocation. Two copies of the same literal just get two entries.
  std::unordered_map<const char*, GLint> locations_;
};

// Mesa keeps its GLSL compiler's built-in functions (about 6 MB on llvmpipe) from the first
// compile for as long as the context lives. Programs are linked in bursts (the splash's warm-up,
// a level's load), so the compiler is handed back once none has been linked for half a second
// (and two frames, so a single slow frame is not the end of a burst); the next link builds it
// again (about 5 ms, once a burst). Counted in seconds: a busy machine's frames are slow.
class ShaderCompilerRelease {
 public:
  static constexpr double kIdleSeconds = 0.5;
  static constexpr int kIdleFrames = 2;

  // Once a frame, after its drawing, with a steady clock's seconds. True on the frame that
  // released the compiler.
  bool EndFrame(double nowSeconds);
  int releases() const { return releases_; }

 private:
  unsigned seenLinks_ = 0;
  int idleFrames_ = 0;
  double linkSeenAt_ = 0.0;
  bool held_ = false;
  int releases_ = 0;
};

}  // namespace engine::gl
