// SteeringWheelControl: the on-screen steering wheel, turned by dragging a finger (or the
// mouse) around its middle. It springs back to straight ahead when let go.
//
// How to use it
// - Put it on a UI object and give it its picture: a UiImage on a child filling the object
//   (`picture`), which is also what the finger touches. The picture turns about its middle;
//   the control's own rectangle stays put, so the wheel's middle does not move.
//   Without `picture` the image on the object itself is used and turned (its pivot should
//   then be its middle).
// - SetTexture() gives the wheel its picture; while the texture is empty the wheel is neither
//   drawn nor touchable, and lets go of any finger on it.
// - input(): -1 (full left) .. +1 (full right), angle() / maximumSteeringAngle.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Selectable.h"

namespace engine {

class UiImage;

class SteeringWheelControl : public Selectable {
 public:
  Ref<UiImage> picture;
  // How far the wheel turns each way, degrees; how fast it comes back, degrees a second.
  float maximumSteeringAngle = 270.0f;
  float resetBackSpeed = 540.0f;

  void SetTexture(const TexturePtr& texture);
  const TexturePtr& texture() const { return texture_; }

  // Degrees, positive turned clockwise (to the right).
  float angle() const { return angle_; }
  float input() const;

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerDrag(const PointerEventData& e) override;
  void Update() override;

 private:
  UiImage* Image() const;
  // The pointer's direction from the wheel's middle, degrees counter-clockwise (y up).
  std::optional<float> PointerAngle(const PointerEventData& e) const;
  void ShowAngle();

  TexturePtr texture_;
  SpritePtr sprite_;
  std::optional<std::int64_t> dragPointer_;
  float lastPointerAngle_ = 0.0f;
  float angle_ = 0.0f;
};

}  // namespace engine
