#pragma once
// Slider: a value from 0 to 1 shown by a fill (and an optional handle).
//
// - SetValue holds the value within 0..1 and raises onValueChanged when it changes.
// - The fill rectangle is stretched from the start of its parent (the fill area) to the value;
//   the handle is anchored at the value.
// - While interactable, pressing and dragging over the slider sets the value from the pointer.
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
 public:
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  Event<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // Places the fill and the handle for the current value.
  void UpdateVisuals();

  void Awake() override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerDrag(const PointerEventData& e) override;

 private:
  void SetFromPointer(const PointerEventData& e);
  float value_ = 0.0f;
};

}  // namespace engine
