/*
 * Paints anti-aliased shapes into an 8-bit RGBA buffer on the CPU. Each shape supplies a signed
 * distance to its outline, negative inside, which Coverage turns into a weight. Paint walks the
 * shape's bounding box and hands each weight to BlendPixel, which mixes the colour into the pixel
 * through GetPixel and SetPixel. Writes outside the image are dropped, while reads are clamped to
 * the nearest edge pixel.
 */
#include "engine/render/Image.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/vec3.hpp>
#include <glm/geometric.hpp>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine {

namespace {
// std::lround(clamp(v, 0, 1) * 255) without the library call, which was most of the cost of
// painting a sprite: for a value from 0 to 255 the difference to its whole part is exact.
uint8_t To8(float v) {
  const float x = v > 0.0f ? std::min(v, 1.0f) * 255.0f : 0.0f;  // NaN paints 0, as lround did
  const int whole = static_cast<int>(x);
  // Rounds half up: 0.5 scales to 127.5, whose whole part 127 leaves 0.5, so the result is 128.
  return static_cast<uint8_t>(whole + (x - static_cast<float>(whole) >= 0.5f ? 1 : 0));
}
float Coverage(float signedDistance) { return std::clamp(0.5f - signedDistance, 0.0f, 1.0f); }
}  // namespace

// Negative sizes become 0. The buffer size uses the clamped members, so width_ and height_ must
// stay declared before pixels_.
Image::Image(int width, int height, const glm::vec4& fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(size_t(width_) * height_ * 4) {
  Fill(fill);
}

glm::vec4 Image::GetPixel(int x, int y) const {
  if (empty()) return glm::vec4(0.0f);
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
  return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

void Image::SetPixel(int x, int y, const glm::vec4& c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
  p[0] = To8(c.r);
  p[1] = To8(c.g);
  p[2] = To8(c.b);
  p[3] = To8(c.a);
}

void Image::BlendPixel(int x, int y, const glm::vec4& c, float coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
  if (a <= 0.0f) return;
  glm::vec4 d = GetPixel(x, y);
  // Colour is stored without alpha multiplied in, so the weighted sum is divided by the new alpha.
  // White at coverage 0.5 over opaque black gives alpha 1 and grey 0.5; over a clear pixel it
  // stays white with alpha 0.5.
  float outA = a + d.a * (1.0f - a);
  glm::vec3 rgb = outA > 0 ? (glm::vec3(c) * a + glm::vec3(d) * d.a * (1.0f - a)) / outA : glm::vec3(0.0f);
  SetPixel(x, y, glm::vec4(rgb, outA));
}

void Image::Fill(const glm::vec4& c) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) SetPixel(x, y, c);
}

void Image::FlipVertically() {
  size_t row = size_t(width_) * 4;
  // Stops at half the height, as going on would swap the rows back; the middle row of an odd
  // height stays put.
  for (int y = 0; y < height_ / 2; ++y)
    std::swap_ranges(pixels_.begin() + y * row, pixels_.begin() + (y + 1) * row,
                     pixels_.begin() + (height_ - 1 - y) * row);
}

template <class CoverageFn>
void Image::Paint(glm::vec2 min, glm::vec2 max, const glm::vec4& color, CoverageFn coverage) {
  // The extra pixel on each side leaves room for the soft edge, which reaches half a pixel beyond
  // the outline.
  int x0 = std::max(0, int(std::floor(min.x)) - 1), y0 = std::max(0, int(std::floor(min.y)) - 1);
  int x1 = std::min(width_ - 1, int(std::ceil(max.x)) + 1), y1 = std::min(height_ - 1, int(std::ceil(max.y)) + 1);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) BlendPixel(x, y, color, coverage(glm::vec2(x + 0.5f, y + 0.5f)));
}

void Image::FillRoundedRect(glm::vec2 min, glm::vec2 max, float radius, const glm::vec4& color) {
  glm::vec2 c = (min + max) * 0.5f, h = (max - min) * 0.5f;
  float r = std::clamp(radius, 0.0f, std::min(h.x, h.y));
  Paint(min, max, color, [&](glm::vec2 p) {
    // Symmetry folds the point into one quadrant, measured from the centre of the corner arc. With
    // h = (10, 5) and r = 2, a point 10 right of the centre gives q = (2, -3) and d = 2 + 0 - 2 =
    // 0, just on the edge.
    glm::vec2 q = glm::abs(p - c) - h + glm::vec2(r);
    float d = glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
    return Coverage(d);
  });
}

void Image::FillCircle(glm::vec2 center, float radius, const glm::vec4& color) {
  Paint(center - radius, center + radius, color,
        [&](glm::vec2 p) { return Coverage(glm::distance(p, center) - radius); });
}

void Image::StrokeCircle(glm::vec2 center, float radius, float width, const glm::vec4& color) {
  float outer = radius + width * 0.5f;
  Paint(center - outer, center + outer, color,
        [&](glm::vec2 p) { return Coverage(std::fabs(glm::distance(p, center) - radius) - width * 0.5f); });
}

void Image::DrawLine(glm::vec2 a, glm::vec2 b, float width, const glm::vec4& color) {
  float hw = width * 0.5f;
  Paint(glm::min(a, b) - hw, glm::max(a, b) + hw, color, [&](glm::vec2 p) {
    glm::vec2 ab = b - a;
    float len2 = glm::dot(ab, ab);
    // The position along the segment of the point nearest to p. Clamping it to the ends makes the
    // caps round, and a line of zero length becomes a dot.
    float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return Coverage(glm::distance(p, a + ab * t) - hw);
  });
}

bool Image::SavePng(const std::string& path) const {
  if (empty()) return false;
  return stbi_write_png(path.c_str(), width_, height_, 4, pixels_.data(), width_ * 4) != 0;
}

}  // namespace engine
