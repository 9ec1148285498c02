#include "engine/vehicle/SteeringWheelControl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

namespace engine {

namespace {

// The shortest signed turn from a to b, degrees in (-180, 180].
float DegreesBetween(float a, float b) {
  float d = std::fmod(b - a + 180.0f, 360.0f);
  if (d < 0.0f) d += 360.0f;
  return d - 180.0f;
}

// A finger this close to the middle gives no usable direction.
constexpr float kDeadCentre = 4.0f;

}  // namespace

UiImage* SteeringWheelControl::Image() const {
  if (UiImage* image = picture.get()) return image;
  return gameObject()->GetComponent<UiImage>();
}

void SteeringWheelControl::SetTexture(const TexturePtr& texture) {
  if (texture == texture_ && (sprite_ || !texture)) return;
  texture_ = texture;
  sprite_ = texture ? Sprite::FromTexture(texture) : nullptr;
  UiImage* image = Image();
  if (image) {
    image->sprite = sprite_;
    image->preserveAspect = true;
    if (image->enabled() != static_cast<bool>(texture)) image->SetEnabled(static_cast<bool>(texture));
  }
  if (!texture) {
    // No picture, no wheel: a finger on it lets go.
    if (dragPointer_) OnPointerCancel(*dragPointer_);
    dragPointer_.reset();
  }
}

float SteeringWheelControl::input() const {
  if (maximumSteeringAngle <= 0.0f) return 0.0f;
  return std::clamp(angle_ / maximumSteeringAngle, -1.0f, 1.0f);
}

std::optional<float> SteeringWheelControl::PointerAngle(const PointerEventData& e) const {
  RectTransform* rect = RectOf(gameObject());
  if (!rect) return std::nullopt;
  const glm::vec3 centre = rect->WorldCenter();
  const glm::vec2 d = e.worldPosition - glm::vec2(centre);
  if (std::hypot(d.x, d.y) < kDeadCentre) return std::nullopt;
  return std::atan2(d.y, d.x) * 180.0f / 3.14159265f;
}

void SteeringWheelControl::OnPointerDown(const PointerEventData& e) {
  if (!texture_) return;
  const bool wasHeld = isHeld();
  Selectable::OnPointerDown(e);
  if (wasHeld || !IsHeldBy(e.pointerId)) return;  // one finger turns the wheel
  dragPointer_ = e.pointerId;
  if (std::optional<float> a = PointerAngle(e)) lastPointerAngle_ = *a;
}

void SteeringWheelControl::OnPointerDrag(const PointerEventData& e) {
  if (!dragPointer_ || *dragPointer_ != e.pointerId || !IsHeldBy(e.pointerId)) return;
  std::optional<float> a = PointerAngle(e);
  if (!a) return;
  // Counter-clockwise on screen is a turn to the left.
  angle_ -= DegreesBetween(lastPointerAngle_, *a);
  angle_ = std::clamp(angle_, -maximumSteeringAngle, maximumSteeringAngle);
  lastPointerAngle_ = *a;
  ShowAngle();
}

void SteeringWheelControl::Update() {
  if (dragPointer_ && !IsHeldBy(*dragPointer_)) dragPointer_.reset();
  if (dragPointer_ || angle_ == 0.0f) return;
  const float step = resetBackSpeed * Time::deltaTime();
  angle_ = std::fabs(angle_) <= step ? 0.0f : angle_ - std::copysign(step, angle_);
  ShowAngle();
}

void SteeringWheelControl::ShowAngle() {
  // Canvas space is y up with z towards the viewer: clockwise is a negative turn about z.
  if (UiImage* image = Image()) image->transform().SetLocalEulerAngles({0.0f, 0.0f, -angle_});
}

}  // namespace engine
