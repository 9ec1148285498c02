/*
 * Paints rounded tiles, round icon faces and rings pixel by pixel into engine images and hands
 * them out as shared sprites. Each public method pairs a key with a painter and passes both to
 * Cached, which makes a deferred texture on the first request and gives back the stored sprite
 * after that. The painters may run later than the call that registered them, so they hold copies
 * of their arguments. A painter that needs an icon asks Art for it and stamps it on, which forces
 * that icon's own texture to be painted first.
 */
#include "content/screens/LevelArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/geometric.hpp>

#include "content/ui/Art.h"
#include "content/ui/DeferredPaint.h"
#include "content/ui/Icons.h"
#include "content/ui/Palette.h"
#include "engine/core/Engine.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace content {

namespace {

using engine::Image;

constexpr float kPi = 3.14159265f;

// Copies a white glyph picture (Art's painted icons) onto `img`, tinted, scaled to `size`.
void Stamp(Image& img, const engine::SpritePtr& glyph, glm::vec2 centre, float size, const glm::vec4& tint) {
  if (!glyph || !glyph->texture) return;
  // PaintNow has to come before image() is read.
  ui::DeferredPaint::PaintNow(glyph->texture);  // a glyph still waiting would stamp nothing
  glyph->texture->keepPixels = true;            // stamped again and again: not repainted each time
  const Image& src = glyph->texture->image();
  // Source pixels per target pixel, taken from the glyph's width and used for both axes, so the
  // glyph is expected to be square. Each target pixel reads the one source pixel under its centre,
  // and only the glyph's alpha counts: the colour comes from the tint.
  const float scale = static_cast<float>(src.width()) / size;
  const int x0 = static_cast<int>(centre.x - size * 0.5f), y0 = static_cast<int>(centre.y - size * 0.5f);
  for (int y = 0; y < static_cast<int>(size); ++y)
    for (int x = 0; x < static_cast<int>(size); ++x) {
      const glm::vec4 s = src.GetPixel(static_cast<int>((x + 0.5f) * scale), static_cast<int>((y + 0.5f) * scale));
      if (s.a > 0.0f) img.BlendPixel(x0 + x, y0 + y, {tint.r, tint.g, tint.b, 1.0f}, s.a * tint.a);
    }
}

constexpr int kTileSize = 128;

Image Tile(const glm::vec4& face, const glm::vec4& lip, const glm::vec4& outline) {
  const int s = kTileSize;
  Image img(s, s, {face.r, face.g, face.b, 0.0f});
  // Painted back to front, y running down. The lip spans y 10 to 126 and the outline 2 to 118, so
  // 8 pixels of lip stay visible at the bottom; the face then sits 4 pixels inside the outline.
  // Another order would hide the lip or the border.
  img.FillRoundedRect({4, 10}, {s - 4.0f, s - 2.0f}, 22, lip);
  img.FillRoundedRect({4, 2}, {s - 4.0f, s - 10.0f}, 22, outline);
  img.FillRoundedRect({8, 6}, {s - 8.0f, s - 14.0f}, 18, face);
  // A soft sheen across the top half.
  img.FillRoundedRect({14, 10}, {s - 14.0f, 40}, 12, {1.0f, 1.0f, 1.0f, 0.18f});
  return img;
}

// An arc of a ring, from `from` to `to` (radians, 0 at the top, clockwise), `width` wide.
void Arc(Image& img, glm::vec2 c, float radius, float width, float from, float to, const glm::vec4& color) {
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const glm::vec2 d = glm::vec2(x + 0.5f, y + 0.5f) - c;
      const float r = glm::length(d);
      // Full strength in the band, fading over one pixel at each edge: with radius 112 and width
      // 22, cover is 1 up to 10.5 from the radius and 0 from 11.5. The two ends of the arc get no
      // such fade.
      const float cover = std::clamp(width * 0.5f - std::abs(r - radius) + 0.5f, 0.0f, 1.0f);
      if (cover <= 0.0f) continue;
      // Swapping the arguments and negating y puts 0 at the top and a quarter turn (pi / 2) at the
      // right. Negative results, the left half, move up by a full turn, so `from` and `to` must
      // lie within 0 to 2 pi, and an arc cannot run across the top.
      float a = std::atan2(d.x, -d.y);
      if (a < 0.0f) a += 2.0f * kPi;
      if (a < from || a > to) continue;
      img.BlendPixel(x, y, color, cover);
    }
}

}  // namespace

LevelArt& LevelArt::Get() { return engine::Engine::Get().Service<LevelArt>(); }

template <class Paint>
engine::SpritePtr LevelArt::Cached(const std::string& key, int size, Paint&& paint) {
  // On a hit the new painter is dropped unused, so one key must stand for one picture. The stored
  // texture may still be waiting for its paint, hence the call before it is returned.
  auto it = cache_.find(key);
  if (it != cache_.end()) {
    ui::DeferredPaint::PaintIfImmediate(it->second->texture);
    return it->second;
  }
  auto texture = ui::DeferredPaint::Texture(size, size, key, std::forward<Paint>(paint));
  texture->wrap = engine::TextureWrap::Clamp;
  return cache_[key] = engine::Sprite::FromTexture(texture, glm::vec4(0.0f), key);
}

engine::SpritePtr LevelArt::LevelUnlocked() {
  return Cached("level-unlocked", kTileSize,
                [] { return Tile(ui::palette::Accent.face, ui::palette::Accent.lip, ui::Hex(0xFFF1B8)); });
}

engine::SpritePtr LevelArt::LevelLocked() {
  return Cached("level-locked", kTileSize, [] {
    Image img = Tile(ui::Hex(0x55637F), ui::Hex(0x3A465E), ui::Hex(0x6B7A98));
    // Small and up in the corner, clear of the tile's two-digit number.
    Stamp(img, ui::Art::Get().IconPainted(ui::icons::Lock), {101, 27}, 26, {1.0f, 1.0f, 1.0f, 0.85f});
    return img;
  });
}

engine::SpritePtr LevelArt::RoundFace(uint32_t icon, const glm::vec4& face, const glm::vec4& lip, bool struck) {
  char key[96];
  std::snprintf(key, sizeof key, "round-%x-%.2f%.2f%.2f-%d", icon, face.r, face.g, face.b, struck ? 1 : 0);
  return Cached(key, 128, [icon, face, lip, struck] {
    const int s = 128;
    Image img(s, s, {face.r, face.g, face.b, 0.0f});
    // The lip disc reaches down to y 128 and the face disc to 120, which leaves a crescent of lip
    // below the face. Rim and glyph share the face's centre, 2 pixels above the middle.
    img.FillCircle({s * 0.5f, s * 0.5f + 4.0f}, s * 0.5f - 4.0f, lip);
    img.FillCircle({s * 0.5f, s * 0.5f - 2.0f}, s * 0.5f - 6.0f, face);
    img.StrokeCircle({s * 0.5f, s * 0.5f - 2.0f}, s * 0.5f - 9.0f, 3.0f, {1.0f, 1.0f, 1.0f, 0.35f});
    auto glyph = struck ? ui::Art::Get().IconStruck(icon) : ui::Art::Get().IconPainted(icon);
    Stamp(img, glyph, {s * 0.5f, s * 0.5f - 2.0f}, 72.0f, glm::vec4(1.0f));
    return img;
  });
}

engine::SpritePtr LevelArt::Ring() {
  return Cached("pass-ring", 256, [] {
    Image img(256, 256, {0.3f, 0.9f, 0.4f, 0.0f});
    Arc(img, {128, 128}, 112, 22, 0.0f, 2.0f * kPi, ui::palette::Go.face);
    Arc(img, {128, 128}, 112, 8, 0.0f, 2.0f * kPi, {1.0f, 1.0f, 1.0f, 0.35f});
    return img;
  });
}

engine::SpritePtr LevelArt::RingTrack() {
  return Cached("pass-ring-track", 256, [] {
    Image img(256, 256, {1.0f, 1.0f, 1.0f, 0.0f});
    // Two pixels wider on each side than the 22 of Ring at the same radius, so the track still
    // shows as a thin border where the ring covers it.
    Arc(img, {128, 128}, 112, 26, 0.0f, 2.0f * kPi, {1.0f, 1.0f, 1.0f, 0.28f});
    return img;
  });
}

engine::SpritePtr LevelArt::Spinner(bool wide) {
  return Cached(wide ? "spinner-wide" : "spinner", 256, [wide] {
    Image img(256, 256, {1.0f, 1.0f, 1.0f, 0.0f});
    const float r = wide ? 124.0f : 88.0f, w = wide ? 5.0f : 6.0f;
    // Three arcs with gaps between them.
    for (int i = 0; i < 3; ++i) {
      // Each arc starts a third of a turn (about 2.09 radians) after the last and is 1.3 or 0.9
      // long. The last wide one ends near 5.49, short of the full turn that Arc can handle.
      const float from = i * 2.0f * kPi / 3.0f;
      Arc(img, {128, 128}, r, w, from, from + (wide ? 1.3f : 0.9f), glm::vec4(1.0f));
    }
    return img;
  });
}

}  // namespace content
