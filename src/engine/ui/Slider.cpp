/*
 * Turns a pointer position into a value from 0 to 1 and shows that value by moving anchors. Press
 * and drag both go through SetFromPointer to SetValue, which clamps, places the fill and handle,
 * and then raises onValueChanged if the value differs.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// std::clamp lets NaN through, and NaN differs from itself, so SetValue would raise its event on
// every such call; it becomes 0 instead.
static float Clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

void Slider::Awake() {
  Selectable::Awake();
  UpdateVisuals();
}

void Slider::SetValue(float v) {
  float before = value_;
  SetValueWithoutNotify(v);
  if (value_ != before) onValueChanged.Raise(value_);
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Clamp01(v);
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  const int axis = (direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft) ? 0 : 1;
  if (RectTransform* fill = fillRect.get()) {
    // Across the axis the fill keeps the full 0..1 span. At value 0.25 it spans 0 to 0.25 along
    // the axis, or 0.75 to 1 when reversed.
    glm::vec2 min(0.0f), max(1.0f);
    if (reversed)
      min[axis] = 1.0f - value_;
    else
      max[axis] = value_;
    fill->SetAnchors(min, max);
  }
  if (RectTransform* handle = handleRect.get()) {
    glm::vec2 min(0.0f), max(1.0f);
    min[axis] = max[axis] = reversed ? 1.0f - value_ : value_;
    handle->SetAnchors(min, max);
  }
}

void Slider::SetFromPointer(const PointerEventData& e) {
  // Measure along the fill area when there is one, else along the slider itself.
  RectTransform* area = fillRect ? fillRect->parentRect() : nullptr;
  if (!area) area = RectOf(gameObject());
  if (!area) return;
  std::optional<glm::vec2> local = area->WorldToLocal(e.worldPosition);
  if (!local) return;
  LocalRect r = area->rect();
  const int axis = (direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft) ? 0 : 1;
  if (r.size[axis] <= 0.0f) return;
  // Local coordinates start at the pivot, so r.min is subtracted first. With a width of 200 and a
  // centred pivot, x = 50 gives (50 + 100) / 200 = 0.75, or 0.25 for RightToLeft. Points past the
  // ends are clamped by SetValue.
  float t = ((*local)[axis] - r.min[axis]) / r.size[axis];
  if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1.0f - t;
  SetValue(t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
  Selectable::OnPointerDown(e);
  // The base class ignores a press while not interactable, so being held shows that it was
  // accepted.
  if (IsHeldBy(e.pointerId)) SetFromPointer(e);
}

void Slider::OnPointerDrag(const PointerEventData& e) {
  if (IsHeldBy(e.pointerId) && IsInteractable()) SetFromPointer(e);
}

}  // namespace engine
