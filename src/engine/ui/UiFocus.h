#pragma once
// UiFocus: a focus over the controls under one root (a menu screen), moved by keys and a pad,
// with a ring drawn around the focused control. It knows nothing of screens: whoever owns the
// menus names the root each frame and where the focus starts.
//
//   auto& focus = engine::Engine::Get().Service<engine::UiFocus>();
//   focus.SetRoot(screen);          // each frame, before the services' AfterUpdate; null: none
//   focus.Focus(playButton);        // when the screen opens
//
// - Candidates: the Selectables under the root that show and are interactable.
// - Up/Down/Left/Right (arrows, d-pad, left stick past kStickThreshold) move to the nearest
//   candidate in that direction (FocusGeometry), again after kRepeatDelay on hold and every
//   kRepeatInterval after that (unscaled time: it works while a pause freezes the game). Left
//   and Right on a horizontal slider move its value instead.
// - Tab / Shift+Tab walk the candidates in reading order, round from the end to the start.
// - Return, Space (without Alt) and pad A press the focused control exactly as a pointer does:
//   down when the key goes down (the pressed look), a click when it comes up on a control that
//   still has the focus; moving the focus or losing the root lets go without a click.
// - The ring shows while something has the focus and the last device used was a key or a pad.
#include <cstdint>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/FocusGeometry.h"

namespace engine {

class Selectable;

struct FocusRingStyle {
  glm::vec4 color{1.0f, 0.79f, 0.16f, 1.0f};       // the ring
  float width = 5.0f;                              // reference-canvas units, as the controls are laid out
  glm::vec4 edgeColor{0.11f, 0.17f, 0.31f, 0.9f};  // a thin dark line outside it, for light grounds
  float edgeWidth = 2.0f;
  float grow = 7.0f;           // gap between the control and the ring
  float cornerRadius = 16.0f;  // when the control's image has no rounding of its own
};

class UiFocus : public System {
 public:
  // The pointer id a focus press uses with the controls, beside the mouse's and the fingers'.
  static constexpr std::int64_t kFocusPointer = -2;
  static constexpr float kRepeatDelay = 0.4f;
  static constexpr float kRepeatInterval = 0.12f;
  static constexpr float kStickThreshold = 0.5f;

  FocusRingStyle ringStyle;

  Phase phase() const override { return Phase::UiFocus; }
  void AfterUpdate() override;
  void Render() override;

  // The root whose controls take the focus; null stops navigation (and lets go of a press).
  void SetRoot(GameObject* root);
  GameObject* root() const { return root_.get(); }
  Selectable* focused() const;
  // Puts the focus on a candidate; anything else (null included) clears it.
  void Focus(Selectable* control);
  // The candidates in reading order.
  std::vector<Selectable*> Candidates() const;

  // What the keys do, for callers that feed their own input (and tests).
  bool Move(FocusDirection direction);
  void Step(bool backwards);
  void PressDown();
  void PressUp();
  bool pressing() const { return static_cast<bool>(pressed_); }

  bool ringVisible() const;
  // The ring around the focused control, in window pixels; none without a focus.
  std::optional<UiRectDraw> Ring() const;

 private:
  void CancelPress();
  void Navigate();

  Ref<GameObject> root_;
  Ref<Selectable> focused_;
  Ref<Selectable> pressed_;
  std::optional<FocusDirection> heldDirection_;
  float repeatIn_ = 0.0f;
  bool submitHeld_ = false;
};

// A control's rectangle on screen, in window pixels; none when it has no rect transform.
std::optional<UiRect> WindowRectOf(const Selectable& control);

}  // namespace engine
