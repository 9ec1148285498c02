/*
 * Tracks the pointers that press and hover over a control and turns them into a tint on its
 * graphic. Press, release and cancel edit the holder list first, then refresh the tint, then raise
 * the event, so a listener already sees the new held state.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = gameObject()->GetComponent<Graphic>();
  RefreshTint();
}

void Selectable::OnEnable() { RefreshTint(); }

void Selectable::OnDisable() {
  // Let go of every pointer at once, so a held pedal does not stay pressed while hidden.
  std::vector<std::int64_t> held;
  // With the list swapped out first, isHeld() is already false for the listeners below, and one
  // that changes holders_ cannot disturb this loop.
  held.swap(holders_);
  hovers_ = 0;
  for (std::int64_t id : held) {
    PointerEventData e;
    e.pointerId = id;
    onPointerUp.Raise(e);
  }
  RefreshTint();
}

void Selectable::SetInteractable(bool value) {
  if (interactable_ == value) return;
  interactable_ = value;
  RefreshTint();
}

bool Selectable::IsInteractable() const { return interactable_ && IsAlive() && isActiveAndEnabled(); }

bool Selectable::IsHeldBy(std::int64_t pointerId) const {
  return std::find(holders_.begin(), holders_.end(), pointerId) != holders_.end();
}

// Disabled wins over held, and held over hovered. The test reads the interactable flag alone, so
// being inactive does not by itself give Disabled.
SelectionState Selectable::state() const {
  if (!interactable_) return SelectionState::Disabled;
  if (isHeld()) return SelectionState::Pressed;
  if (isHovered()) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::RefreshTint() {
  Graphic* g = targetGraphic.get();
  if (!g) return;
  glm::vec4 c = colors.normalColor;
  switch (state()) {
    case SelectionState::Normal: c = colors.normalColor; break;
    case SelectionState::Highlighted: c = colors.highlightedColor; break;
    case SelectionState::Pressed: c = colors.pressedColor; break;
    case SelectionState::Disabled: c = colors.disabledColor; break;
  }
  g->SetTint(c * colors.colorMultiplier);
}

void Selectable::OnPointerDown(const PointerEventData& e) {
  // Refusing a repeated press keeps each id in holders_ once, so a single erase releases it.
  if (!IsInteractable() || IsHeldBy(e.pointerId)) return;
  holders_.push_back(e.pointerId);
  RefreshTint();
  onPointerDown.Raise(e);
}

void Selectable::OnPointerUp(const PointerEventData& e, bool over) {
  auto it = std::find(holders_.begin(), holders_.end(), e.pointerId);
  if (it == holders_.end()) return;
  holders_.erase(it);
  RefreshTint();
  onPointerUp.Raise(e);
  // Tested after the listeners ran: if one of them turns the control off, the release stands but
  // the click is dropped.
  if (over && IsInteractable()) OnPointerClick(e);
}

void Selectable::OnPointerCancel(std::int64_t pointerId) {
  auto it = std::find(holders_.begin(), holders_.end(), pointerId);
  if (it == holders_.end()) return;
  holders_.erase(it);
  RefreshTint();
  PointerEventData e;
  e.pointerId = pointerId;
  onPointerUp.Raise(e);
}

void Selectable::OnPointerEnter() {
  ++hovers_;
  RefreshTint();
}

void Selectable::OnPointerExit() {
  // OnDisable zeroes the count, so an exit that arrives later must not take it below zero.
  if (hovers_ > 0) --hovers_;
  RefreshTint();
}

}  // namespace engine
