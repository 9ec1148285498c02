#pragma once
// Art: the pictures the screens draw that are not plain shapes or icons, painted in code the
// first time they are asked for and shared afterwards (compare sprites by pointer).
//
// - Switches: the on/off picture of a toggle (a pill with its knob right and green, or left
//   and grey), and the selected/unselected mark of a choice (a filled disc with a check, or
//   an empty ring).
// - Icons: Font Awesome glyphs as sprites (drawn crisp at any size), and the same glyph struck
//   through for "switched off", painted in white so an image's colour tints it.
// - Backdrops: a vertical gradient for the full-screen screens.
// Painted through DeferredPaint, so start-up's first frame does not wait for pictures it does
// not show. An engine service: it dies with the engine, and a fresh engine paints afresh.
#include <cstdint>
#include <map>
#include <string>

#include <glm/vec4.hpp>

#include "engine/core/System.h"
#include "engine/render/Sprite.h"

namespace content::ui {

class Art : public engine::System {
 public:
  static Art& Get();

  engine::SpritePtr SwitchOn();
  engine::SpritePtr SwitchOff();
  engine::SpritePtr ChoiceOn();
  engine::SpritePtr ChoiceOff();

  engine::SpritePtr Icon(uint32_t codepoint);
  engine::SpritePtr IconStruck(uint32_t codepoint);
  // The glyph painted into a picture like IconStruck, so the two swap without a size jump.
  engine::SpritePtr IconPainted(uint32_t codepoint);

  engine::SpritePtr Gradient(const glm::vec4& top, const glm::vec4& bottom);
  // A soft white disc fading to nothing at its rim: light spots on backdrops.
  engine::SpritePtr Glow();

 private:
  // Painted through DeferredPaint: `width` x `height` is the size `paint` paints at.
  template <class Paint>
  engine::SpritePtr Cached(const std::string& key, int width, int height, Paint&& paint);
  std::map<std::string, engine::SpritePtr> cache_;
};

}  // namespace content::ui
