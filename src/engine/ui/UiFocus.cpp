/*
 * Keeps one control under a root focused and turns keys, d-pad, stick and pad button into focus
 * moves, slider changes and presses. AfterUpdate first drops a press whose control lost the focus,
 * then Navigate compares this frame's input with heldDirection_ and submitHeld_ to tell a new
 * press from a held one. The stored focus is tested again whenever focused() is called, so a
 * control that hides or stops being interactable reads as no focus. A press reaches the control
 * through the pointer handlers, under kFocusPointer. Render adds the ring as a draw list of its
 * own.
 */
#include "engine/ui/UiFocus.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiQueries.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

constexpr float kSliderStep = 0.05f;

// Goes down the tree and cuts off inactive children with everything below them. The order found
// here doesn't matter, because Candidates sorts by position afterwards.
void Collect(const GameObject& go, std::vector<Selectable*>& out) {
  for (const auto& c : go.components())
    if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->IsInteractable() && IsShowing(s)) out.push_back(s);
  for (Transform* t : go.transform().children())
    if (t->gameObject()->IsAlive() && t->gameObject()->activeSelf()) Collect(*t->gameObject(), out);
}

// The walk starts at the control's own object, so a control sitting on the root itself counts as
// under it.
bool Under(const Selectable& control, const GameObject* root) {
  for (const Transform* t = &control.gameObject()->transform(); t; t = t->parent())
    if (t->gameObject() == root) return true;
  return false;
}

// The null tests must come first, since Under and WindowRectOf take the control by reference.
// Requiring a window rectangle here is what lets Move and Ring dereference WindowRectOf without a
// test.
bool IsCandidate(const Selectable* s, const GameObject* root) {
  return s && root && s->IsInteractable() && IsShowing(s) && Under(*s, root) && WindowRectOf(*s);
}

// The direction the keys, the d-pad or the stick hold this frame.
std::optional<FocusDirection> HeldDirection(const InputSystem& in) {
  const float x = in.GetGamepadAxis(GamepadAxis::LeftX), y = in.GetGamepadAxis(GamepadAxis::LeftY);
  // Only the stronger axis counts: x 0.6 with y -0.7 gives Up, not Right. On an exact tie, x takes
  // it, so a stick never reports two directions.
  const bool stickX = std::abs(x) >= UiFocus::kStickThreshold && std::abs(x) >= std::abs(y);
  const bool stickY = std::abs(y) >= UiFocus::kStickThreshold && std::abs(y) > std::abs(x);
  // The tests run in a fixed order, so with several directions held the first match wins: Up and
  // Right together give Up.
  if (in.GetKey(Key::Up) || in.GetGamepadButton(GamepadButton::DPadUp) || (stickY && y < 0)) return FocusDirection::Up;
  if (in.GetKey(Key::Down) || in.GetGamepadButton(GamepadButton::DPadDown) || (stickY && y > 0))
    return FocusDirection::Down;
  if (in.GetKey(Key::Left) || in.GetGamepadButton(GamepadButton::DPadLeft) || (stickX && x < 0))
    return FocusDirection::Left;
  if (in.GetKey(Key::Right) || in.GetGamepadButton(GamepadButton::DPadRight) || (stickX && x > 0))
    return FocusDirection::Right;
  return std::nullopt;
}

bool SubmitHeld(const InputSystem& in) {
  const bool alt = in.GetKey(Key::LeftAlt) || in.GetKey(Key::RightAlt);  // Alt+Return is the window's
  return (in.GetKey(Key::Return) && !alt) || in.GetKey(Key::Space) || in.GetGamepadButton(GamepadButton::A);
}

// Each canvas found on the way up replaces the last, leaving the outermost one. That is the order
// BuildDrawLists uses for the whole canvas, so the ring sorts with the screen it belongs to.
int RootSortingOrder(const Selectable& control) {
  const Canvas* top = nullptr;
  for (const Transform* t = &control.gameObject()->transform(); t; t = t->parent())
    if (const Canvas* c = t->gameObject()->GetComponent<Canvas>()) top = c;
  return top ? top->sortingOrder : 0;
}

}  // namespace

std::optional<UiRect> WindowRectOf(const Selectable& control) {
  const RectTransform* rt = RectOf(control.gameObject());
  if (!rt) return std::nullopt;
  const UiSystem& ui = Engine::Get().Service<UiSystem>();
  // The bounds start inside out so the first corner sets both. Taking the minimum and maximum
  // after the conversion copes with the flipped y axis, and gives a rotated control the upright
  // box around it.
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (const glm::vec3& corner : rt->GetWorldCorners()) {
    const glm::vec2 w = ui.WorldToWindow({corner.x, corner.y});
    lo = glm::min(lo, w);
    hi = glm::max(hi, w);
  }
  if (hi.x - lo.x < 1.0f || hi.y - lo.y < 1.0f) return std::nullopt;  // scaled to nothing
  return UiRect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Cheap to call with the same root each frame. On a change the press is cancelled first, while the
// focus survives if its control also lies under the new root.
void UiFocus::SetRoot(GameObject* root) {
  if (root_.get() == root) return;
  CancelPress();
  root_ = root;
  if (focused_ && !IsCandidate(focused_.get(), root)) focused_ = nullptr;
}

// The stored reference is not cleared here, so a control that hides and shows again has its focus
// back unless something changed it meanwhile.
Selectable* UiFocus::focused() const {
  Selectable* s = focused_.get();
  return IsCandidate(s, root_.get()) ? s : nullptr;
}

void UiFocus::Focus(Selectable* control) {
  Selectable* now = IsCandidate(control, root_.get()) ? control : nullptr;
  // A press must not outlive its focus, so it ends without a click before the focus moves.
  // Focusing the control already pressed leaves the press alone.
  if (pressed_ && pressed_.get() != now) CancelPress();
  focused_ = now;
}

std::vector<Selectable*> UiFocus::Candidates() const {
  std::vector<Selectable*> found;
  if (GameObject* root = root_.get(); root && root->IsAlive()) Collect(*root, found);
  // These two lists grow together, so an index from ReadingOrder into boxes also picks the
  // matching control.
  std::vector<Selectable*> withRect;
  std::vector<UiRect> boxes;
  for (Selectable* s : found)
    if (auto r = WindowRectOf(*s)) {
      withRect.push_back(s);
      boxes.push_back(*r);
    }
  std::vector<Selectable*> ordered;
  for (int i : ReadingOrder(boxes)) ordered.push_back(withRect[i]);
  return ordered;
}

bool UiFocus::Move(FocusDirection direction) {
  const std::vector<Selectable*> all = Candidates();
  if (all.empty()) return false;
  Selectable* from = focused();
  // With no focus, any direction lands on the first control in reading order.
  if (!from) {
    Focus(all.front());
    return true;
  }
  std::vector<UiRect> boxes;
  for (Selectable* s : all) boxes.push_back(*WindowRectOf(*s));
  const int next = NearestInDirection(*WindowRectOf(*from), boxes, direction);
  // Nothing lies that way: the focus stays where it is.
  if (next < 0) return false;
  Focus(all[next]);
  return true;
}

void UiFocus::Step(bool backwards) {
  const std::vector<Selectable*> all = Candidates();
  if (all.empty()) return;
  const auto at = std::find(all.begin(), all.end(), focused());
  const int n = static_cast<int>(all.size());
  if (at == all.end()) {
    Focus(backwards ? all.back() : all.front());
    return;
  }
  const int i = static_cast<int>(at - all.begin());
  // Adding n - 1 instead of subtracting 1 keeps the remainder from going negative: with four
  // controls, back from 0 is (0 + 3) % 4 = 3, and forward from 3 is 4 % 4 = 0.
  Focus(all[(i + (backwards ? n - 1 : 1)) % n]);
}

void UiFocus::PressDown() {
  Selectable* s = focused();
  if (!s || pressed_) return;
  PointerEventData e;
  e.pointerId = kFocusPointer;
  if (auto r = WindowRectOf(*s)) {
    e.position = r->center();
    e.worldPosition = Engine::Get().Service<UiSystem>().WindowToWorld(e.position);
  }
  // Recorded before the handler runs, so a handler that moves the focus or changes the root finds
  // this press and can cancel it.
  pressed_ = s;
  s->OnPointerDown(e);
}

void UiFocus::PressUp() {
  Selectable* s = pressed_.get();
  // Cleared before the handler, so a click that opens another menu doesn't also cancel the press
  // it came from.
  pressed_ = nullptr;
  if (!s) return;
  PointerEventData e;
  e.pointerId = kFocusPointer;
  s->OnPointerUp(e, /*over=*/s == focused());
}

void UiFocus::CancelPress() {
  Selectable* s = pressed_.get();
  pressed_ = nullptr;
  if (s) s->OnPointerCancel(kFocusPointer);
}

void UiFocus::AfterUpdate() {
  if (pressed_ && pressed_.get() != focused()) CancelPress();  // it stopped showing or the focus went
  if (!root_ || Engine::Get().applicationPaused()) {
    CancelPress();
    // Forgetting the held input means a key still down when navigation resumes counts as newly
    // pressed.
    heldDirection_.reset();
    submitHeld_ = false;
    return;
  }
  Navigate();
}

void UiFocus::Navigate() {
  const InputSystem& in = Engine::Get().Service<InputSystem>();
  const std::optional<FocusDirection> direction = HeldDirection(in);
  bool fire = false;
  // Any change restarts the delay, a release included; only a change to a real direction acts at
  // once.
  if (direction != heldDirection_) {
    heldDirection_ = direction;
    repeatIn_ = kRepeatDelay;
    fire = direction.has_value();
  } else if (direction) {
    repeatIn_ -= Time::unscaledDeltaTime();
    if (repeatIn_ <= 0.0f) {
      // Adding the interval keeps the overshoot: 0.01 left minus a 0.03 frame is -0.02, so the
      // next wait is 0.10 and the average rate holds.
      repeatIn_ += kRepeatInterval;
      fire = true;
    }
  }
  if (fire) {
    auto* slider = dynamic_cast<Slider*>(focused());
    const bool sideways = *direction == FocusDirection::Left || *direction == FocusDirection::Right;
    if (slider && sideways &&
        (slider->direction == SliderDirection::LeftToRight || slider->direction == SliderDirection::RightToLeft)) {
      // Comparing the two tests covers all four cases: Right raises a left-to-right slider and
      // lowers a right-to-left one, and Left does the reverse.
      const bool up = (*direction == FocusDirection::Right) == (slider->direction == SliderDirection::LeftToRight);
      slider->SetValue(slider->value() + (up ? kSliderStep : -kSliderStep));
    } else {
      Move(*direction);
    }
  }
  if (in.GetKeyDown(Key::Tab)) Step(in.GetKey(Key::LeftShift) || in.GetKey(Key::RightShift));

  const bool submit = SubmitHeld(in);
  // This comes after the moves, so a press in the same frame goes to the newly focused control.
  if (submit && !submitHeld_) PressDown();
  if (!submit && submitHeld_) PressUp();
  submitHeld_ = submit;
}

bool UiFocus::ringVisible() const {
  if (!focused()) return false;
  const InputDevice d = Engine::Get().Service<InputSystem>().lastDevice();
  return d == InputDevice::Keyboard || d == InputDevice::Gamepad;
}

std::optional<UiRectDraw> UiFocus::Ring() const {
  Selectable* s = focused();
  if (!s) return std::nullopt;
  const std::optional<UiRect> box = WindowRectOf(*s);
  const RectTransform* rt = RectOf(s->gameObject());
  // Window pixels per layout unit, so the ring keeps its weight at every window size.
  const float scale = rt->size().x > 0.0f ? box->w / rt->size().x : 1.0f;
  // With the default style this is 7 + 5 + 2 = 14 units, or 28 pixels a side at scale 2; a 200 by
  // 80 control gets a 256 by 136 ring.
  const float grow = (ringStyle.grow + ringStyle.width + ringStyle.edgeWidth) * scale;
  float radius = ringStyle.cornerRadius;
  if (const UiImage* image = dynamic_cast<const UiImage*>(s->targetGraphic.get()); image && image->cornerRadius > 0.0f)
    radius = image->cornerRadius;
  UiRectDraw ring;
  ring.rect = {box->x - grow, box->y - grow, box->w + 2 * grow, box->h + 2 * grow};
  ring.color = glm::vec4(0.0f);
  // The radius grows with the ring to follow the control's corner: 16 * 2 + 28 = 60 in that
  // example, under the cap of half the shorter side, 68.
  ring.cornerRadius = std::min(radius * scale + grow, std::min(ring.rect.w, ring.rect.h) * 0.5f);
  ring.outlineWidth = (ringStyle.width + ringStyle.edgeWidth) * scale;
  ring.outlineColor = ringStyle.color;
  return ring;
}

void UiFocus::Render() {
  Renderer* renderer = Renderer::Find();
  if (!renderer || !ringVisible()) return;
  std::optional<UiRectDraw> ring = Ring();
  if (!ring) return;
  UiDrawList list;
  list.sortingOrder = RootSortingOrder(*focused());
  // A dark edge outside a bright ring: one of the two reads on any ground.
  UiRectDraw edge = *ring;
  edge.outlineColor = ringStyle.edgeColor;
  // Recovers the scale Ring used, as its outline spans both bands: 14 / 7 = 2. The inner ring then
  // sits 4 pixels in and is 10 wide.
  const float scale = ring->outlineWidth / (ringStyle.width + ringStyle.edgeWidth);
  UiRectDraw inner = *ring;
  const float inset = ringStyle.edgeWidth * scale;
  inner.rect = {ring->rect.x + inset, ring->rect.y + inset, ring->rect.w - 2 * inset, ring->rect.h - 2 * inset};
  inner.cornerRadius = std::max(0.0f, ring->cornerRadius - inset);
  inner.outlineWidth = ringStyle.width * scale;
  list.AddRect(edge);
  list.AddRect(inner);
  renderer->SubmitUi(std::move(list));
}

}  // namespace engine
