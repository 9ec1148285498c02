#pragma once
// Selectable: the base of the controls that take the pointer (Button, Slider).
//
// - UiInput (the pointer dispatch) finds the control of the topmost graphic under the pointer:
//   the nearest active and enabled Selectable on that graphic's object or above it. A control
//   that is not interactable still takes the press, and ignores it, so it also shields what
//   lies beneath it.
// - isHeld(): a pointer went down on the control and has not come up (it may have moved off
//   since). Press-and-hold controls (the pedals) read it each frame or listen to
//   onPointerDown / onPointerUp. A held control lets go, without a click, when it is switched
//   off, its object deactivated or its canvas switched off.
// - The state (normal, highlighted under a hovering mouse, pressed, disabled) tints
//   targetGraphic by `colors`; the renderer draws the tinted colour.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

namespace engine {

class Graphic;

struct PointerEventData {
  std::int64_t pointerId = 0;
  glm::vec2 position{0.0f};       // window pixels, origin top-left, y down
  glm::vec2 worldPosition{0.0f};  // canvas world space: window pixels, origin bottom-left, y up
};

struct ColorBlock {
  glm::vec4 normalColor{1.0f};
  glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
  glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1.0f;
};

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Behaviour {
 public:
  // The graphic the state tints; when unset, the first graphic on this object at Awake.
  Ref<Graphic> targetGraphic;
  ColorBlock colors;

  Event<const PointerEventData&> onPointerDown;
  Event<const PointerEventData&> onPointerUp;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool value);
  // Interactable, and active and enabled.
  bool IsInteractable() const;
  SelectionState state() const;
  bool isHeld() const { return !holders_.empty(); }
  bool IsHeldBy(std::int64_t pointerId) const;
  bool isHovered() const { return hovers_ > 0; }

  // Pointer dispatch (UiInput) calls these.
  virtual void OnPointerDown(const PointerEventData& e);
  // `over`: the pointer came up over this control.
  virtual void OnPointerUp(const PointerEventData& e, bool over);
  virtual void OnPointerClick(const PointerEventData&) {}
  virtual void OnPointerDrag(const PointerEventData&) {}
  // The pointer lets go without a click (the control stopped showing, the touch was cancelled).
  void OnPointerCancel(std::int64_t pointerId);
  void OnPointerEnter();
  void OnPointerExit();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  void RefreshTint();

 private:
  bool interactable_ = true;
  std::vector<std::int64_t> holders_;
  int hovers_ = 0;
};

}  // namespace engine
