/*
 * Tracks pointers by id and turns their events into enter, exit, down, drag, up and cancel calls
 * on controls. A point becomes a control by a raycast for the topmost graphic, then a climb from
 * it in ControlOf. Handlers run inside these calls and may feed further events, so a press is
 * cleared before its up or cancel handler runs, and map entries are looked up again after a click
 * or drag.
 */
#include "engine/ui/UiInput.h"

#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiQueries.h"
#include "engine/ui/UiSystem.h"

namespace engine {

static UiSystem& Ui() { return Engine::Get().Service<UiSystem>(); }

static PointerEventData MakeEvent(std::int64_t id, glm::vec2 pos) {
  PointerEventData e;
  e.pointerId = id;
  e.position = pos;
  e.worldPosition = Ui().WindowToWorld(pos);
  return e;
}

// A disabled control is passed over and the climb goes on, but one that is merely not interactable
// is returned, so it can block the press. The canvas test comes after the components, so a control
// on the canvas object itself still counts.
Selectable* ControlOf(Graphic* graphic) {
  if (!graphic) return nullptr;
  for (Transform* t = &graphic->transform(); t; t = t->parent()) {
    GameObject* go = t->gameObject();
    for (const auto& c : go->components())
      if (auto* s = dynamic_cast<Selectable*>(c.get()))
        if (s->IsAlive() && s->isActiveAndEnabled()) return s;
    if (go->GetComponent<Canvas>()) break;
  }
  return nullptr;
}

Selectable* UiInput::ControlAt(glm::vec2 windowPixel) { return ControlOf(Ui().Raycast(windowPixel)); }

void UiInput::SetHover(Pointer& p, Selectable* now) {
  Selectable* before = p.hovered.get();
  if (before == now) return;
  // Stored before the handlers run, so a nested call compares against the new hover.
  p.hovered = now;
  if (before) before->OnPointerExit();
  if (now) now->OnPointerEnter();
}

void UiInput::PointerDown(std::int64_t id, glm::vec2 pos) {
  // A second press without a release: the first one ends without a click.
  if (auto it = pointers_.find(id); it != pointers_.end() && it->second.pressed) {
    Selectable* old = it->second.pressed.get();
    it->second.pressed = nullptr;
    old->OnPointerCancel(id);
  }
  Selectable* target = ControlAt(pos);
  Pointer& p = pointers_[id];
  p.position = pos;
  // Position and state are recorded even when no control takes the press, so the matching release
  // finds the entry and position queries work.
  p.down = true;
  // A full-screen ad has the device: nothing beneath it takes a press.
  if (Engine::Get().applicationPaused()) return;
  if (id == kMousePointer) SetHover(p, target);
  if (!target || !target->IsInteractable()) return;
  p.pressed = target;
  target->OnPointerDown(MakeEvent(id, pos));
}

void UiInput::PointerUp(std::int64_t id, glm::vec2 pos) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  it->second.position = pos;
  it->second.down = false;
  Selectable* pressed = it->second.pressed.get();
  it->second.pressed = nullptr;
  // The third argument says whether the release is over the control that was pressed.
  if (pressed) pressed->OnPointerUp(MakeEvent(id, pos), ControlAt(pos) == pressed);
  // The click may have fed more events: look the pointer up again.
  it = pointers_.find(id);
  // A handler that pressed this same id again has set down, and that new press must be left alone.
  if (it == pointers_.end() || it->second.down) return;
  if (id == kMousePointer) {
    SetHover(it->second, ControlAt(pos));
  } else {
    SetHover(it->second, nullptr);
    // A finger is forgotten once up, while the mouse keeps its entry so it can go on hovering.
    pointers_.erase(it);
  }
}

void UiInput::PointerMove(std::int64_t id, glm::vec2 pos) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) {
    if (id != kMousePointer) return;  // a finger we never saw go down
    it = pointers_.emplace(id, Pointer{}).first;
  }
  it->second.position = pos;
  // The drag goes to the control that took the press, even when the pointer has left it.
  if (Selectable* held = it->second.pressed.get()) held->OnPointerDrag(MakeEvent(id, pos));
  it = pointers_.find(id);
  if (it != pointers_.end() && id == kMousePointer) SetHover(it->second, ControlAt(pos));
}

void UiInput::PointerCancel(std::int64_t id) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  Selectable* pressed = it->second.pressed.get();
  it->second.pressed = nullptr;
  SetHover(it->second, nullptr);
  // The entry goes before the cancel handler runs, so a handler that presses the same id starts a
  // fresh one.
  pointers_.erase(it);
  if (pressed) pressed->OnPointerCancel(id);
}

void UiInput::Tap(glm::vec2 pos, std::int64_t id) {
  PointerDown(id, pos);
  PointerUp(id, pos);
}

void UiInput::ReleaseHidden() {
  // Collect first: letting go raises handlers, which may feed more events.
  std::vector<std::pair<std::int64_t, Selectable*>> lost;
  for (auto& [id, p] : pointers_) {
    Selectable* held = p.pressed.get();
    if (!held) {
      // The control no longer exists, so there is nobody to tell.
      p.pressed = nullptr;
    } else if (!IsShowing(held)) {
      p.pressed = nullptr;
      lost.emplace_back(id, held);
    }
    if (Selectable* h = p.hovered.get(); !h || !IsShowing(h)) SetHover(p, nullptr);
  }
  for (auto& [id, held] : lost) held->OnPointerCancel(id);
}

// Counts graphics that belong to no control too, so a plain panel also holds input back, where
// ControlAt would give nullptr.
bool UiInput::IsOverUi(glm::vec2 windowPixel) { return Ui().Raycast(windowPixel) != nullptr; }

bool UiInput::IsPointerOverUi(std::int64_t id) {
  auto it = pointers_.find(id);
  return it != pointers_.end() && IsOverUi(it->second.position);
}

bool UiInput::IsPointerOverUi() {
  for (auto& [id, p] : pointers_)
    if (IsOverUi(p.position)) return true;
  return false;
}

Selectable* UiInput::HeldBy(std::int64_t id) const {
  auto it = pointers_.find(id);
  return it == pointers_.end() ? nullptr : it->second.pressed.get();
}

std::optional<glm::vec2> UiInput::PointerPosition(std::int64_t id) const {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return std::nullopt;
  return it->second.position;
}

}  // namespace engine
