/*
 * Turns queued raw events into one fixed state per frame. The feeding calls only queue; BeginFrame
 * saves the old state, applies events in order until one has to wait, then derives the wheel
 * pinch, the primary pointer, the touches and the smoothed key axes, in that order. Mouse, fingers
 * and wheel share one contact list, from which the touches are rebuilt. The queries only compare
 * or combine what BeginFrame left behind.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/input/DeadZone.h"
#include "engine/time/Time.h"
#include "engine/core/Assert.h"

namespace engine {

InputSystem::InputSystem() = default;
InputSystem::~InputSystem() = default;

// ---- feeding ----

void InputSystem::MouseMove(glm::vec2 position) { Push({EventType::MouseMove, 0, position}); }
// Other buttons are dropped here because Apply uses the number as an array index without checking
// it again.
void InputSystem::MouseButton(int button, bool down, glm::vec2 position) {
  if (button < 0 || button >= kMouseButtons) return;
  Push({EventType::MouseButton, button, position, down ? 1.0f : 0.0f});
}
void InputSystem::MouseWheel(float stepsUp) { Push({EventType::Wheel, 0, {}, stepsUp}); }
void InputSystem::FingerDown(std::int64_t id, glm::vec2 position) { Push({EventType::FingerDown, id, position}); }
void InputSystem::FingerMove(std::int64_t id, glm::vec2 position) { Push({EventType::FingerMove, id, position}); }
void InputSystem::FingerUp(std::int64_t id, glm::vec2 position) { Push({EventType::FingerUp, id, position}); }
void InputSystem::KeyChange(Key key, bool down) {
  Push({EventType::Key, static_cast<std::int64_t>(key), {}, down ? 1.0f : 0.0f});
}
void InputSystem::GamepadConnected(bool connected, std::string name) {
  Push({EventType::GamepadConnected, 0, {}, connected ? 1.0f : 0.0f, std::move(name)});
}
void InputSystem::GamepadButtonChange(GamepadButton button, bool down) {
  Push({EventType::GamepadButton, static_cast<std::int64_t>(button), {}, down ? 1.0f : 0.0f});
}
void InputSystem::GamepadAxisChange(GamepadAxis axis, float value) {
  Push({EventType::GamepadAxis, static_cast<std::int64_t>(axis), {}, value});
}
// Queued like any other event, so input fed before it is applied first.
void InputSystem::ReleaseAll() { Push({EventType::ReleaseAll}); }

// Without a backend this is false, the same answer as a pad that cannot rumble.
bool InputSystem::Rumble(float lowFrequency, float highFrequency, int milliseconds) {
  return backend_ && backend_->Rumble(lowFrequency, highFrequency, milliseconds);
}

// ---- the frame ----

void InputSystem::BeginFrame() {
  // Pumping comes first so that new events join the queue behind those left over from the last
  // frame and can still be applied in this one.
  if (backend_) backend_->Pump(*this);

  // Touches that lifted were shown as ended for one frame; now they are gone.
  contacts_.erase(std::remove_if(contacts_.begin(), contacts_.end(), [](const Contact& c) { return c.ended; }),
                  contacts_.end());
  // The last known position becomes the base for this frame's movement, so this must run before
  // any event moves a contact.
  for (Contact& c : contacts_) {
    c.framePosition = c.position;
    c.began = false;
  }
  // The copies must be taken before events are applied: the Down and Up queries compare them with
  // the new state. The changed flags start empty, which gives each key and button one change per
  // frame.
  keysBefore_ = keys_;
  keysChanged_.reset();
  buttonsBefore_ = mouseButtons_;
  buttonsChanged_.fill(false);
  padButtonsBefore_ = gamepad_.buttons;
  padButtonsChanged_.reset();
  pointerBefore_ = pointerDown_;
  pointerMotion_ = glm::vec2(0.0f);
  wheelThisFrame_ = 0.0f;
  const glm::vec2 mouseBefore = mousePosition_;

  // Stops at the first event that has to wait and leaves everything behind it queued too, which
  // keeps the order. For a key pressed and released between two frames, the press is applied now
  // and the release in the next frame.
  size_t applied = 0;
  while (applied < queue_.size() && Apply(queue_[applied])) ++applied;
  queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(applied));

  // This is the net movement of the frame. It must be taken before UpdatePointer, which may
  // replace it with the finger's and moves mousePosition_.
  pointerMotion_ = mousePosition_ - mouseBefore;
  // The pinch is stepped before the touches are built, so its two fingers appear in the same frame
  // as the wheel step that started them.
  StepWheelPinch(Time::unscaledDeltaTime());
  UpdatePointer();
  BuildTouches();

  const float dt = Time::unscaledDeltaTime();
  // With right held and dt 0.1 the value goes 0.3, 0.6, 0.9, 1 over four frames.
  horizontal_.Step(KeyAxis("Horizontal"), dt);
  vertical_.Step(KeyAxis("Vertical"), dt);
}

// Connecting a pad and releasing everything are not acts of the player, so they map to None and
// leave lastDevice_ alone.
InputDevice InputSystem::DeviceOf(EventType type) {
  switch (type) {
    case EventType::MouseMove:
    case EventType::MouseButton:
    case EventType::Wheel: return InputDevice::Pointer;
    case EventType::FingerDown:
    case EventType::FingerMove:
    case EventType::FingerUp: return InputDevice::Touch;
    case EventType::Key: return InputDevice::Keyboard;
    case EventType::GamepadButton:
    case EventType::GamepadAxis: return InputDevice::Gamepad;
    case EventType::GamepadConnected:
    case EventType::ReleaseAll: break;
  }
  return InputDevice::None;
}

// Returning true consumes the event, even when it had no effect; returning false keeps it at the
// head of the queue and ends this frame's applying.
bool InputSystem::Apply(const RawEvent& e) {
  if (const InputDevice device = DeviceOf(e.type); device != InputDevice::None) {
    // Only a press says the player picked the key or pad up, not its release; a stick counts
    // past its dead zone.
    const bool counts = (e.type != EventType::Key && e.type != EventType::GamepadButton) || e.value != 0.0f;
    // The stick's zone is used for every pad axis, triggers included: a reading of 0.15 leaves
    // lastDevice_ as it is, 0.2 takes over.
    const bool stickAtRest = e.type == EventType::GamepadAxis && std::abs(e.value) <= kStickDeadZone;
    if (counts && !stickAtRest) lastDevice_ = device;
  }
  switch (e.type) {
    case EventType::MouseMove:
      mousePosition_ = e.position;
      // The mouse has a contact only while its left button is held. One that has already ended
      // keeps the position where it lifted.
      if (Contact* c = FindContact(Source::Mouse, 0); c && !c->ended) c->position = e.position;
      RaisePointer(PointerEvent::Type::Move, PointerEvent::kMouse, e.position);
      return true;
    case EventType::MouseButton: {
      const auto b = static_cast<size_t>(e.id);
      const bool down = e.value != 0.0f;
      // A repeat of the current state is consumed, such as the real release that arrives after
      // ReleaseAll has already let go.
      if (mouseButtons_[b] == down) return true;
      if (buttonsChanged_[b]) return false;
      if (b == 0) {
        // The mouse's finger cannot lift in the frame it touched, nor touch again in the
        // frame it lifted.
        Contact* c = FindContact(Source::Mouse, 0);
        // ReleaseAll ends the contact without marking the button as changed, so a press right
        // after it gets past the check above and is held back here until the ended contact is
        // removed.
        if (down && c) return false;
        if (!down && c && c->began) return false;
        mousePosition_ = e.position;
        if (down)
          StartContact(Source::Mouse, 0, e.position);
        else
          EndContact(Source::Mouse, 0, e.position, false);
      }
      mouseButtons_[b] = down;
      buttonsChanged_[b] = true;
      if (b == 0)
        RaisePointer(down ? PointerEvent::Type::Down : PointerEvent::Type::Up, PointerEvent::kMouse, e.position);
      return true;
    }
    case EventType::Wheel: wheelThisFrame_ += e.value; return true;
    case EventType::FingerDown:
      if (FindContact(Source::Finger, e.id)) return false;  // the same finger lifted this frame
      // Listeners get the small fingerId, not the device's own id, so the events match the
      // touches.
      RaisePointer(PointerEvent::Type::Down, StartContact(Source::Finger, e.id, e.position).fingerId, e.position);
      return true;
    case EventType::FingerMove:
      // Moves of an unknown or ended finger are dropped, for instance after ReleaseAll canceled
      // it.
      if (Contact* c = FindContact(Source::Finger, e.id); c && !c->ended) {
        c->position = e.position;
        RaisePointer(PointerEvent::Type::Move, c->fingerId, e.position);
      }
      return true;
    case EventType::FingerUp: {
      Contact* c = FindContact(Source::Finger, e.id);
      if (!c || c->ended) return true;
      // The lift waits, so that the touch is seen as Began for a frame before it ends.
      if (c->began) return false;
      EndContact(Source::Finger, e.id, e.position, false);
      // The pointer c is still valid here, because EndContact only marks the contact and removes
      // nothing.
      RaisePointer(PointerEvent::Type::Up, c->fingerId, e.position);
      return true;
    }
    case EventType::Key: {
      const auto k = static_cast<size_t>(e.id);
      const bool down = e.value != 0.0f;
      // Repeated downs of a held key end here, so they neither count as a change nor hold up the
      // queue.
      if (keys_.test(k) == down) return true;
      if (keysChanged_.test(k)) return false;
      keys_.set(k, down);
      keysChanged_.set(k);
      return true;
    }
    case EventType::GamepadConnected:
      if (e.value == 0.0f) {
        // Replacing the whole state also clears buttons and axes, so nothing stays held on a pad
        // that is gone.
        gamepad_ = GamepadState{};
      } else {
        gamepad_.connected = true;
        gamepad_.name = e.name;
      }
      return true;
    case EventType::GamepadButton: {
      const auto b = static_cast<size_t>(e.id);
      const bool down = e.value != 0.0f;
      if (gamepad_.buttons.test(b) == down) return true;
      if (padButtonsChanged_.test(b)) return false;
      gamepad_.buttons.set(b, down);
      padButtonsChanged_.set(b);
      return true;
    }
    case EventType::GamepadAxis:
      // Axes never wait: with several readings in one frame, the last one wins.
      gamepad_.axes[static_cast<size_t>(e.id)] = std::clamp(e.value, -1.0f, 1.0f);
      return true;
    case EventType::ReleaseAll:
      keys_.reset();
      // With the pinch reset, StepWheelPinch does not see it as active before its step and so does
      // not end its contacts a second time; the loop below cancels them.
      wheelPinch_ = WheelPinch{};
      // The Cancel events go out before the flags are cleared, since those flags tell which
      // pointers were down.
      if (mouseButtons_[0]) RaisePointer(PointerEvent::Type::Cancel, PointerEvent::kMouse, mousePosition_);
      for (const Contact& c : contacts_)
        if (c.source == Source::Finger && !c.ended) RaisePointer(PointerEvent::Type::Cancel, c.fingerId, c.position);
      mouseButtons_.fill(false);
      gamepad_.buttons.reset();
      for (Contact& c : contacts_)
        if (!c.ended) {
          // Canceled contacts stay in the list until the next BeginFrame, so that the touches can
          // report them once as Canceled.
          c.ended = true;
          c.canceled = true;
        }
      return true;
  }
  return true;
}

// Also finds contacts that ended this frame, so callers test ended themselves. The pointer holds
// only until a contact is added or removed.
InputSystem::Contact* InputSystem::FindContact(Source source, std::int64_t id) {
  for (Contact& c : contacts_)
    if (c.source == source && c.sourceId == id) return &c;
  return nullptr;
}

// Position and framePosition start equal. Adding may move the whole list in memory, so pointers
// and references to contacts taken earlier must not be used afterwards.
InputSystem::Contact& InputSystem::StartContact(Source source, std::int64_t id, glm::vec2 position) {
  contacts_.push_back(Contact{source, id, FreeFingerId(), position, position});
  return contacts_.back();
}

// Listeners run in the middle of BeginFrame: touches() and mousePosition() still give the previous
// frame's values at this point.
void InputSystem::RaisePointer(PointerEvent::Type type, std::int64_t id, glm::vec2 position) {
  pointerEvents_.Raise(PointerEvent{type, id, position});
}

// Marks the contact and leaves it listed for this frame's touches. One that has already ended is
// left as it is, so a canceled touch cannot turn into a normal end.
bool InputSystem::EndContact(Source source, std::int64_t id, glm::vec2 position, bool canceled) {
  Contact* c = FindContact(source, id);
  if (!c || c->ended) return false;
  c->position = position;
  c->ended = true;
  c->canceled = canceled;
  return true;
}

// Gives the lowest number not in use: with 0 and 2 taken, the next contact gets 1. A contact that
// ended this frame still holds its number, so two touches in one frame never share one.
int InputSystem::FreeFingerId() const {
  for (int id = 0;; ++id) {
    const bool used =
        std::any_of(contacts_.begin(), contacts_.end(), [id](const Contact& c) { return c.fingerId == id; });
    if (!used) return id;
  }
}

void InputSystem::StepWheelPinch(float dt) {
  // Any real contact owns the touch screen: the wheel's fingers step aside for it.
  const bool blocked = std::any_of(contacts_.begin(), contacts_.end(),
                                   [](const Contact& c) { return c.source != Source::Wheel && !c.ended; });
  // Read before the step, because contacts are started and ended on the change between inactive
  // and active.
  const bool wasActive = wheelPinch_.active();
  wheelPinch_.Step(wheelThisFrame_, mousePosition_, dt, blocked);
  if (!wasActive && wheelPinch_.active()) {
    StartContact(Source::Wheel, 0, wheelPinch_.first());
    StartContact(Source::Wheel, 1, wheelPinch_.second());
  } else if (wasActive && !wheelPinch_.active()) {
    EndContact(Source::Wheel, 0, wheelPinch_.first(), false);
    EndContact(Source::Wheel, 1, wheelPinch_.second(), false);
  } else if (wheelPinch_.active()) {
    // While the pinch runs only its second finger is moved; the first stays where it started.
    if (Contact* c = FindContact(Source::Wheel, 1)) c->position = wheelPinch_.second();
  }
}

void InputSystem::UpdatePointer() {
  // The primary pointer: the mouse's left button, or else the first real finger.
  const Contact* finger = nullptr;
  // Contacts are in touch order, so the first match is the finger that has been down longest. One
  // that lifted this frame still counts, which lets the release be seen at its last position.
  for (const Contact& c : contacts_)
    if (c.source == Source::Finger) {
      finger = &c;
      break;
    }
  if (mouseButtons_[0] || !finger) {
    pointerDown_ = mouseButtons_[0];
    pointerPosition_ = mousePosition_;
  } else {
    pointerDown_ = !finger->ended;
    // In a finger's first frame the motion is left alone, so the jump from the old pointer
    // position to the touch does not read as movement.
    if (!finger->began) pointerMotion_ = finger->position - finger->framePosition;
    pointerPosition_ = finger->position;
    // Writing the position back keeps the pointer where the finger was after it has gone.
    mousePosition_ = finger->position;
  }
}

void InputSystem::BuildTouches() {
  touches_.clear();
  touches_.reserve(contacts_.size());
  for (const Contact& c : contacts_) {
    Touch t;
    t.fingerId = c.fingerId;
    t.position = c.position;
    if (c.ended) {
      t.phase = c.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
      // A touch that began and was canceled in the same frame reports no movement.
      t.deltaPosition = c.began ? glm::vec2(0.0f) : c.position - c.framePosition;
    } else if (c.began) {
      t.phase = TouchPhase::Began;
    } else {
      t.deltaPosition = c.position - c.framePosition;
      // Only the net movement counts: a finger that goes 5 pixels right and back within one frame
      // is Stationary.
      t.phase = t.deltaPosition == glm::vec2(0.0f) ? TouchPhase::Stationary : TouchPhase::Moved;
    }
    touches_.push_back(t);
  }
}

// ---- queries ----

bool InputSystem::GetMouseButton(int button) const {
  // Button 0 is the primary pointer, so it is also true for a finger; the other buttons come from
  // the mouse alone.
  if (button == 0) return pointerDown_;
  return button > 0 && button < kMouseButtons && mouseButtons_[static_cast<size_t>(button)];
}

bool InputSystem::GetMouseButtonDown(int button) const {
  if (button == 0) return pointerDown_ && !pointerBefore_;
  // GetMouseButton is false for a number out of range, so the array is not indexed with it.
  return GetMouseButton(button) && !buttonsBefore_[static_cast<size_t>(button)];
}

bool InputSystem::GetMouseButtonUp(int button) const {
  if (button == 0) return !pointerDown_ && pointerBefore_;
  // The range is checked here again, because a negated GetMouseButton would be true for a button
  // that does not exist.
  return button > 0 && button < kMouseButtons && !mouseButtons_[static_cast<size_t>(button)] &&
         buttonsBefore_[static_cast<size_t>(button)];
}

bool InputSystem::GetGamepadButtonDown(GamepadButton button) const {
  return gamepad_.buttons.test(Index(button)) && !padButtonsBefore_.test(Index(button));
}

bool InputSystem::GetBackDown() const {
  if (GetKeyDown(Key::Escape)) return true;
  // Pad buttons are stored whether or not a pad is connected, so the connection is tested as well.
  return gamepadConnected() && (GetGamepadButtonDown(GamepadButton::B) || GetGamepadButtonDown(GamepadButton::Back));
}

// An empty list gives false, so an action with no keys bound is never held.
bool InputSystem::GetAnyKey(const std::vector<Key>& keys) const {
  return std::any_of(keys.begin(), keys.end(), [this](Key k) { return keys_.test(Index(k)); });
}

// Any name other than "Horizontal" is read as the vertical axis; callers check the name first.
// Opposite directions held together cancel out: 1 - 1 = 0.
float InputSystem::KeyAxis(std::string_view name) const {
  auto pad = [this](GamepadButton b) { return gamepad_.buttons.test(Index(b)); };
  if (name == "Horizontal") {
    const bool plus = GetAnyKey(drivingKeys_.right) || pad(GamepadButton::DPadRight);
    const bool minus = GetAnyKey(drivingKeys_.left) || pad(GamepadButton::DPadLeft);
    return static_cast<float>(plus) - static_cast<float>(minus);
  }
  const bool plus = GetAnyKey(drivingKeys_.throttle) || pad(GamepadButton::DPadUp);
  const bool minus = GetAnyKey(drivingKeys_.brake) || pad(GamepadButton::DPadDown);
  return static_cast<float>(plus) - static_cast<float>(minus);
}

float InputSystem::StickAxis(std::string_view name) const {
  const float v =
      name == "Horizontal" ? gamepad_.axes[Index(GamepadAxis::LeftX)] : -gamepad_.axes[Index(GamepadAxis::LeftY)];
  // The sign of y was turned above so that up is positive: a LeftY of -0.595 becomes 0.595, then
  // (0.595 - 0.19) / 0.81 = 0.5.
  return ApplyDeadZone(v, kStickDeadZone);
}

float InputSystem::GetAxis(std::string_view name) const {
  if (name == "Horizontal" || name == "Vertical") {
    const float keys = name == "Horizontal" ? horizontal_.value() : vertical_.value();
    const float stick = StickAxis(name);
    // The stronger input wins and the two are not added: keys at 0.6 and a stick at -0.8 give
    // -0.8. On a tie the keys win.
    return std::abs(stick) > std::abs(keys) ? stick : keys;
  }
  return GetAxisRaw(name);
}

float InputSystem::GetAxisRaw(std::string_view name) const {
  if (name == "Horizontal" || name == "Vertical") {
    const float keys = KeyAxis(name);
    const float stick = StickAxis(name);
    return std::abs(stick) > std::abs(keys) ? stick : keys;
  }
  // Moving 25 pixels to the right reads 2.5.
  if (name == "Mouse X") return pointerMotion_.x * kMouseAxisPerPixel;
  if (name == "Mouse Y") return -pointerMotion_.y * kMouseAxisPerPixel;  // up is positive
  if (name == "Mouse ScrollWheel") return wheelThisFrame_ * kMouseAxisPerPixel;
  ENGINE_REQUIRE_WHAT(false, "unknown input axis", "use Horizontal, Vertical, Mouse X, Mouse Y or Mouse ScrollWheel");
  return 0.0f;
}

}  // namespace engine
