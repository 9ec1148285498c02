#pragma once
// Graphic: something a UI object draws (an image or a text), with a colour and whether it
// catches the pointer.
//
// - The colour drawn is `color` times the tint its control gives it (a pressed button darkens
//   its image); the renderer reads drawColor().
// - raycastTarget: the pointer's hit test sees this graphic. A graphic that is switched off
//   (SetEnabled(false)) is neither drawn nor hit.
// - While active and enabled a graphic is listed with the UI (UiSystem), which is how drawing
//   and hit testing find it: a subclass that overrides OnEnable / OnDisable calls these.
#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
 public:
  glm::vec4 color{1.0f};
  bool raycastTarget = true;

  glm::vec4 tint() const { return tint_; }
  void SetTint(const glm::vec4& t) { tint_ = t; }
  glm::vec4 drawColor() const { return color * tint_; }

  // The rectangle on the same object (nullptr if it has none: then nothing is drawn).
  RectTransform* rectTransform() const;
  // The root canvas the graphic is drawn on, or nullptr.
  Canvas* canvas() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  glm::vec4 tint_{1.0f};
  mutable Ref<RectTransform> rect_;
};

}  // namespace engine
