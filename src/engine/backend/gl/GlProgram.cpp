#include "engine/backend/gl/GlProgram.h"
#include "engine/core/Log.h"

#include <cstdlib>
#include <utility>
#include <vector>

namespace engine::gl {

namespace {

unsigned links = 0;  // the GL calls are on one thread

#ifdef __EMSCRIPTEN__
// WebGL 2 speaks GLSL ES 3.00, which also wants every float, int and shadow sampler given a
// precision; the sources are otherwise the same.
constexpr const char* kVersionLine =
    "#version 300 es\nprecision highp float;\nprecision highp int;\n"
    "precision highp sampler2DShadow;\n";
#else
constexpr const char* kVersionLine = "#version 330 core\n";
#endif

GLuint Compile(const std::string& name, GLenum type, const std::string& source, const std::string& defines) {
  // The sources open with the desktop's version line; the platform's goes in its place, the
  // defines right after it.
  const size_t eol = source.find('\n');
  const std::string text = kVersionLine + defines + source.substr(eol + 1);
  GLuint s = glCreateShader(type);
  const char* src = text.c_str();
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(size_t(len) + 1);
    glGetShaderInfoLog(s, len, nullptr, log.data());
    log::Writef(log::Level::Error, "render", "%s %s shader does not compile:\n%s", name.c_str(),
                type == GL_VERTEX_SHADER ? "vertex" : "fragment", log.data());
    std::abort();
  }
  return s;
}

}  // namespace

GlProgram::GlProgram(const std::string& name, const std::string& vertex, const std::string& fragment,
                     const std::string& defines) {
  GLuint vs = Compile(name, GL_VERTEX_SHADER, vertex, defines);
  GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragment, defines);
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  ++links;
  // Detached first: a shader still attached is only marked for deletion, and Mesa would keep
  // its source and compiled IR for as long as the program lives.
  glDetachShader(program_, vs);
  glDetachShader(program_, fs);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(size_t(len) + 1);
    glGetProgramInfoLog(program_, len, nullptr, log.data());
    log::Writef(log::Level::Error, "render", "%s program does not link:\n%s", name.c_str(), log.data());
    std::abort();
  }
}

GlProgram::~GlProgram() {
  if (program_) glDeleteProgram(program_);
}

GlProgram::GlProgram(GlProgram&& o) noexcept
    : program_(std::exchange(o.program_, 0)), locations_(std::move(o.locations_)) {}

GlProgram& GlProgram::operator=(GlProgram&& o) noexcept {
  if (this != &o) {
    if (program_) glDeleteProgram(program_);
    program_ = std::exchange(o.program_, 0);
    locations_ = std::move(o.locations_);
  }
  return *this;
}

unsigned GlProgram::linkCount() { return links; }

bool ShaderCompilerRelease::EndFrame(double nowSeconds) {
  if (links != seenLinks_) {
    seenLinks_ = links;
    held_ = true;
    idleFrames_ = 0;
    linkSeenAt_ = nowSeconds;
    return false;
  }
  if (!held_ || ++idleFrames_ < kIdleFrames || nowSeconds - linkSeenAt_ < kIdleSeconds) return false;
  held_ = false;
  glReleaseShaderCompiler();
  ++releases_;
  return true;
}

GLint GlProgram::Location(const char* uniform) {
  auto it = locations_.find(uniform);
  if (it != locations_.end()) return it->second;
  GLint loc = glGetUniformLocation(program_, uniform);
  locations_.emplace(uniform, loc);
  return loc;
}

}  // namespace engine::gl
