#pragma once
// UiImage: a UI image (a sprite, or a plain shape in its colour) filling its rectangle.
// (engine::Image is the in-memory picture of the renderer; this is the UI component.)
//
// - type Simple stretches the sprite over the rectangle; Sliced keeps a 9-slice sprite's
//   borders; Filled shows only fillAmount of it, cut horizontally, vertically or radially
//   (fillOrigin is a UiFillOrigin value of the fill method, as in UiDrawList.h).
// - fillAmount is held within 0..1: a larger value stores 1, a negative one (or NaN) 0.
// - The style fields give the rounded, shadowed look of the game's cards and buttons; they
//   are in canvas units and scale with the canvas.
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Sprite.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class UiImage : public Graphic {
 public:
  SpritePtr sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  // Style.
  float cornerRadius = 0.0f;
  float outlineWidth = 0.0f;
  glm::vec4 outlineColor{0.0f};
  std::optional<UiShadow> shadow;  // as UiShadow (offset y down), in canvas units

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine
