/*
 * Paints switches, choice marks, glyph pictures, gradients and a glow pixel by pixel and hands
 * them out as shared sprites from one cache. A painted accessor names a key, a size and a painter;
 * Cached returns the stored sprite or has DeferredPaint make a texture, which may run the painter
 * later. Painters therefore hold their inputs by value and must return a picture of exactly the
 * announced size. Plain icons need no painter and go straight into the same cache.
 */
#include "content/ui/Art.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "content/ui/DeferredPaint.h"
#include "content/ui/Palette.h"
#include "engine/core/Engine.h"
#include "engine/render/Fonts.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace content::ui {

namespace {

using engine::Image;

// Keeps the hue and drops only the alpha, so pixels around a shape already hold its colour instead
// of black.
glm::vec4 Clear(const glm::vec4& c) { return {c.r, c.g, c.b, 0.0f}; }

// A switch track 2:1 with its knob; drawn at twice the size it usually shows.
Image PaintSwitch(bool on) {
  const int w = 192, h = 96;
  const glm::vec4 track = on ? palette::Go.face : palette::Off.face;
  const glm::vec4 lip = on ? palette::Go.lip : palette::Off.lip;
  Image img(w, h, Clear(track));
  // Lip and face are both 88 high with radius 44, but the lip runs from y 6 to 94 and the face
  // from 2 to 90. Drawn first, the lip shows as a 4-pixel band underneath.
  img.FillRoundedRect({2, 6}, {w - 2.0f, h - 2.0f}, (h - 8) * 0.5f, lip);
  img.FillRoundedRect({2, 2}, {w - 2.0f, h - 6.0f}, (h - 8) * 0.5f, track);
  const float r = 34.0f;
  // The knob's centre is at x 148 when on and 44 when off, 10 pixels from the track's outer edge
  // either way; y 46 is the middle of the face, not of the picture.
  const glm::vec2 knob{on ? w - 10.0f - r : 10.0f + r, (h - 4) * 0.5f};
  img.FillCircle(knob + glm::vec2(0, 3), r, glm::vec4(0, 0, 0, 0.18f));
  img.FillCircle(knob, r, glm::vec4(1.0f));
  const glm::vec4 mark = on ? palette::Go.face : palette::Off.lip;
  if (on) {
    img.DrawLine(knob + glm::vec2(-14, 1), knob + glm::vec2(-4, 11), 8, mark);
    img.DrawLine(knob + glm::vec2(-4, 11), knob + glm::vec2(14, -10), 8, mark);
  } else {
    img.DrawLine(knob + glm::vec2(-11, -11), knob + glm::vec2(11, 11), 8, mark);
    img.DrawLine(knob + glm::vec2(-11, 11), knob + glm::vec2(11, -11), 8, mark);
  }
  return img;
}

// Both states are discs of radius 44 around (48, 48), so swapping them on a row does not change
// the mark's size.
Image PaintChoice(bool on) {
  const int s = 96;
  const glm::vec2 c{s * 0.5f, s * 0.5f};
  Image img(s, s, Clear(palette::Primary.face));
  if (on) {
    img.FillCircle(c, 44, palette::Primary.face);
    img.DrawLine(c + glm::vec2(-18, 2), c + glm::vec2(-5, 15), 10, glm::vec4(1.0f));
    img.DrawLine(c + glm::vec2(-5, 15), c + glm::vec2(19, -12), 10, glm::vec4(1.0f));
  } else {
    img.FillCircle(c, 44, glm::vec4(1.0f));
    img.StrokeCircle(c, 40, 8, palette::Off.face);
  }
  return img;
}

constexpr int kGlyphSize = 128;

// The glyph in white, centred in a square picture.
Image PaintGlyph(uint32_t codepoint, int size) {
  Image img(size, size, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
  engine::FontAtlas& atlas = engine::Fonts::Get().atlas();
  // Fits the glyph into 80 percent of the picture, about 102 of 128 pixels, which leaves a margin
  // around it.
  const int px = atlas.PixelSizeToFit(engine::FontId::Icons, codepoint, size * 0.8f, size * 0.8f);
  const engine::Glyph g = atlas.GetGlyph(engine::FontId::Icons, px, codepoint);
  // A negative page means there is no bitmap to copy, and the result is a fully clear picture.
  if (g.page < 0) return img;
  const auto& page = atlas.page(g.page);
  const int ox = (size - g.size.x) / 2, oy = (size - g.size.y) / 2;
  for (int y = 0; y < g.size.y; ++y)
    for (int x = 0; x < g.size.x; ++x) {
      // The page is a flat array of one coverage byte per pixel, kPageSize to a row. Widening to
      // size_t comes before the multiplication.
      const uint8_t cov = page.pixels[size_t(g.atlasPos.y + y) * engine::FontAtlas::kPageSize + g.atlasPos.x + x];
      if (cov) img.BlendPixel(ox + x, oy + y, glm::vec4(1.0f), cov / 255.0f);
    }
  return img;
}

// Cuts a clear band along a line, then draws the slash in it, so the slash reads on the glyph.
void StrikeThrough(Image& img) {
  const float s = static_cast<float>(img.width());
  const glm::vec2 a{s * 0.16f, s * 0.16f}, b{s * 0.84f, s * 0.84f};
  const float cut = s * 0.11f;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const glm::vec2 p{x + 0.5f, y + 0.5f};
      const glm::vec2 ab = b - a;
      // Clamping t to the segment measures pixels beyond the ends from the end points, which gives
      // the band round ends.
      const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
      const float d = glm::distance(p, a + ab * t);
      if (d < cut) {
        glm::vec4 px = img.GetPixel(x, y);
        // Alpha is scaled by 0 up to 55 percent of the cut and rises to 1 at its rim. For 128
        // pixels the cut is 14.08, so the glyph is gone within 7.74 of the line and untouched from
        // 14.08 on.
        px.a *= std::clamp((d - cut * 0.55f) / (cut * 0.45f), 0.0f, 1.0f);
        img.SetPixel(x, y, px);
      }
    }
  // Drawn after the cut, which would otherwise erase the slash too.
  img.DrawLine(a, b, s * 0.085f, glm::vec4(1.0f));
}

}  // namespace

Art& Art::Get() { return engine::Engine::Get().Service<Art>(); }

template <class Paint>
engine::SpritePtr Art::Cached(const std::string& key, int width, int height, Paint&& paint) {
  // A hit ignores the size and painter passed in, so the key must name everything that changes the
  // picture.
  auto it = cache_.find(key);
  if (it != cache_.end()) {
    // A hidden screen may have asked for this picture first and left it blank in the queue; the
    // splash needs it filled now.
    DeferredPaint::PaintIfImmediate(it->second->texture);
    return it->second;
  }
  auto texture = DeferredPaint::Texture(width, height, key, std::forward<Paint>(paint));
  // Clamping keeps filtering at one edge from mixing in colour from the opposite edge.
  texture->wrap = engine::TextureWrap::Clamp;
  auto sprite = engine::Sprite::FromTexture(texture, glm::vec4(0.0f), key);
  cache_[key] = sprite;
  return sprite;
}

engine::SpritePtr Art::SwitchOn() {
  return Cached("switch-on", 192, 96, [] { return PaintSwitch(true); });
}
engine::SpritePtr Art::SwitchOff() {
  return Cached("switch-off", 192, 96, [] { return PaintSwitch(false); });
}
engine::SpritePtr Art::ChoiceOn() {
  return Cached("choice-on", 96, 96, [] { return PaintChoice(true); });
}
engine::SpritePtr Art::ChoiceOff() {
  return Cached("choice-off", 96, 96, [] { return PaintChoice(false); });
}

// The key prefix differs from those of the struck and painted forms, so one codepoint can have
// three separate sprites.
engine::SpritePtr Art::Icon(uint32_t codepoint) {
  const std::string key = "icon-" + std::to_string(codepoint);
  auto it = cache_.find(key);
  if (it != cache_.end()) return it->second;
  return cache_[key] = engine::Sprite::Icon(codepoint, key);
}

engine::SpritePtr Art::IconStruck(uint32_t codepoint) {
  return Cached("icon-struck-" + std::to_string(codepoint), kGlyphSize, kGlyphSize, [codepoint] {
    Image img = PaintGlyph(codepoint, kGlyphSize);
    StrikeThrough(img);
    return img;
  });
}

engine::SpritePtr Art::IconPainted(uint32_t codepoint) {
  return Cached("icon-painted-" + std::to_string(codepoint), kGlyphSize, kGlyphSize,
                [codepoint] { return PaintGlyph(codepoint, kGlyphSize); });
}

// The key holds red, green and blue to three decimals, finer than the 1/255 step of a Hex colour,
// so different Hex colours get different keys. Alpha is not part of it.
engine::SpritePtr Art::Gradient(const glm::vec4& top, const glm::vec4& bottom) {
  char key[96];
  std::snprintf(key, sizeof key, "gradient-%.3f-%.3f-%.3f-%.3f-%.3f-%.3f", top.r, top.g, top.b, bottom.r, bottom.g,
                bottom.b);
  return Cached(key, 4, 256, [top, bottom] {
    Image img(4, 256);
    for (int y = 0; y < 256; ++y) {
      // Dividing by 255 makes row 0 exactly the top colour and row 255 exactly the bottom one.
      const float t = y / 255.0f;
      for (int x = 0; x < 4; ++x) img.SetPixel(x, y, top + (bottom - top) * t);
    }
    return img;
  });
}

engine::SpritePtr Art::Glow() {
  constexpr int kGlowSize = 256;
  return Cached("glow", kGlowSize, kGlowSize, [] {
    const int s = kGlowSize;
    Image img(s, s, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
    for (int y = 0; y < s; ++y)
      for (int x = 0; x < s; ++x) {
        // The distance is 0 at the centre and 1 where the circle meets the sides; corners exceed 1
        // and clamp to clear. Squaring softens the fall: halfway out, alpha is 0.25.
        const float d = glm::distance(glm::vec2(x + 0.5f, y + 0.5f), glm::vec2(s * 0.5f)) / (s * 0.5f);
        const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
        img.SetPixel(x, y, glm::vec4(1.0f, 1.0f, 1.0f, a * a));
      }
    return img;
  });
}

}  // namespace content::ui
