#pragma once
// Image: an RGBA8 picture in memory, row 0 at the top. Used for code-drawn sprites (badges,
// the steering wheel), for screenshots read back from the screen, and for PNG files.
//
// The drawing helpers blend with coverage-based anti-aliasing, so shapes drawn here look as
// smooth as the ones the UI shader draws.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Image {
 public:
  Image() = default;
  Image(int width, int height, const glm::vec4& fill = glm::vec4(0.0f));

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  std::vector<uint8_t>& pixels() { return pixels_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }

  glm::vec4 GetPixel(int x, int y) const;  // 0..1, clamped to the image
  void SetPixel(int x, int y, const glm::vec4& color);
  // Source-over blend of `color` with weight `coverage` (0..1).
  void BlendPixel(int x, int y, const glm::vec4& color, float coverage = 1.0f);
  void Fill(const glm::vec4& color);
  void FlipVertically();

  void FillRoundedRect(glm::vec2 min, glm::vec2 max, float radius, const glm::vec4& color);
  void FillCircle(glm::vec2 center, float radius, const glm::vec4& color);
  // A ring between radius - width/2 and radius + width/2.
  void StrokeCircle(glm::vec2 center, float radius, float width, const glm::vec4& color);
  // A thick line with round ends.
  void DrawLine(glm::vec2 a, glm::vec2 b, float width, const glm::vec4& color);

  bool SavePng(const std::string& path) const;

 private:
  template <class Coverage>
  void Paint(glm::vec2 min, glm::vec2 max, const glm::vec4& color, Coverage coverage);

  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
};

}  // namespace engine
