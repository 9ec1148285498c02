#pragma once
// InputSystem: the input service. Backends (the SDL event pump, NullInput) and automation
// feed it raw events at any time; at the start of each frame (BeginFrame, before every other
// service) it turns what arrived into the frame's state, which stays fixed for the whole frame.
// Game code reads that state through the Input facade (engine/input/Input.h).
//
// Feeding (backends, scripts, tests):
// - Mouse*: a desktop mouse. While its left button is held it is also the first finger on the
//   touch screen, so touch-only gestures (the garage drag) work with a mouse. Its wheel becomes
//   a two-finger pinch (WheelPinch).
// - Finger*: a real touch screen. The first finger also drives the primary pointer button and
//   the pointer position, as phones do for pointer-based UI.
// - Key, GamepadConnected / GamepadButton / GamepadAxis, ReleaseAll (focus lost: nothing stays
//   held).
// - Pointer changes are also raised as PointerEvents (pointerEvents()) for the UI.
// - Events are applied in order. A change that would undo one already made in this frame (a
//   press and its release, a touch's start and its end) waits for the next frame, so every
//   press is seen down for at least one frame.
#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/System.h"
#include "engine/events/Event.h"
#include "engine/input/AxisSmoother.h"
#include "engine/input/DrivingKeys.h"
#include "engine/input/Gamepad.h"
#include "engine/input/InputDevice.h"
#include "engine/input/InputBackend.h"
#include "engine/input/Key.h"
#include "engine/input/PointerEvent.h"
#include "engine/input/Touch.h"
#include "engine/input/WheelPinch.h"

namespace engine {

class InputSystem : public System {
 public:
  static constexpr int kMouseButtons = 3;  // left (the primary pointer button), right, middle
  // "Mouse X"/"Mouse Y" units per pixel of pointer movement.
  static constexpr float kMouseAxisPerPixel = 0.1f;

  InputSystem();
  ~InputSystem() override;

  Phase phase() const override { return Phase::Input; }
  void BeginFrame() override;

  void SetBackend(std::unique_ptr<InputBackend> backend) { backend_ = std::move(backend); }
  InputBackend* backend() const { return backend_.get(); }

  // - Feeding. Positions in window pixels, origin top-left.
  void MouseMove(glm::vec2 position);
  void MouseButton(int button, bool down, glm::vec2 position);
  void MouseWheel(float stepsUp);
  void FingerDown(std::int64_t id, glm::vec2 position);
  void FingerMove(std::int64_t id, glm::vec2 position);
  void FingerUp(std::int64_t id, glm::vec2 position);
  void KeyChange(Key key, bool down);
  void GamepadConnected(bool connected, std::string name = {});
  void GamepadButtonChange(GamepadButton button, bool down);
  void GamepadAxisChange(GamepadAxis axis, float value);
  void ReleaseAll();
  bool HasPendingEvents() const { return !queue_.empty(); }

  // - The frame's state.
  const std::vector<Touch>& touches() const { return touches_; }
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  glm::vec2 mousePosition() const { return pointerPosition_; }
  glm::vec2 mouseScrollDelta() const { return {0.0f, wheelThisFrame_}; }
  bool GetKey(Key key) const { return keys_.test(Index(key)); }
  bool GetKeyDown(Key key) const { return keys_.test(Index(key)) && !keysBefore_.test(Index(key)); }
  bool GetKeyUp(Key key) const { return !keys_.test(Index(key)) && keysBefore_.test(Index(key)); }
  bool anyKey() const { return keys_.any() || pointerDown_; }
  // Whether any of these keys is held.
  bool GetAnyKey(const std::vector<Key>& keys) const;
  // The keys behind the "Horizontal" and "Vertical" key axes and the keyboard driving.
  const DrivingKeys& drivingKeys() const { return drivingKeys_; }
  void SetDrivingKeys(DrivingKeys keys) { drivingKeys_ = std::move(keys); }
  // "Horizontal", "Vertical" (keys smoothed, gamepad stick as is), "Mouse X", "Mouse Y",
  // "Mouse ScrollWheel". An unknown name is a programming error.
  float GetAxis(std::string_view name) const;
  // The same without smoothing: -1, 0 or 1 from keys, the stick past its dead zone.
  float GetAxisRaw(std::string_view name) const;
  bool gamepadConnected() const { return gamepad_.connected; }
  const std::string& gamepadName() const { return gamepad_.name; }
  bool GetGamepadButton(GamepadButton button) const { return gamepad_.buttons.test(Index(button)); }
  bool GetGamepadButtonDown(GamepadButton button) const;
  // "Back" pressed this frame, whichever device says it: Escape (Android's back key arrives as
  // Escape), or a connected pad's B or Back.
  bool GetBackDown() const;
  float GetGamepadAxis(GamepadAxis axis) const { return gamepad_.axes[Index(axis)]; }
  // The device of the last press, key, move or touch applied (a stick only past its dead zone,
  // so a resting pad's noise does not take over from the mouse).
  InputDevice lastDevice() const { return lastDevice_; }

  // Raised while BeginFrame applies pointer changes, in their order: the UI's pointer
  // dispatch listens here (the app connects it), so a click lands in the frame its events do.
  Event<const PointerEvent&>& pointerEvents() { return pointerEvents_; }

  // Rumble on the connected gamepad through the backend; false when none can.
  bool Rumble(float lowFrequency, float highFrequency, int milliseconds);

 private:
  enum class EventType {
    MouseMove,
    MouseButton,
    Wheel,
    FingerDown,
    FingerMove,
    FingerUp,
    Key,
    GamepadConnected,
    GamepadButton,
    GamepadAxis,
    ReleaseAll
  };
  struct RawEvent {
    EventType type;
    std::int64_t id = 0;  // finger id, mouse button, key, gamepad button or axis
    glm::vec2 position{0.0f};
    float value = 0.0f;  // wheel steps, axis value, or 1 for down / 0 for up
    std::string name;
  };
  enum class Source { Mouse, Finger, Wheel };
  struct Contact {
    Source source;
    std::int64_t sourceId;
    int fingerId;
    glm::vec2 position;
    glm::vec2 framePosition;  // where it was at the end of the previous frame
    bool began = true;        // in this frame
    bool ended = false;
    bool canceled = false;
  };
  struct GamepadState {
    bool connected = false;
    std::string name;
    std::bitset<kGamepadButtonCount> buttons;
    std::array<float, kGamepadAxisCount> axes{};
  };

  template <class E>
  static size_t Index(E e) {
    return static_cast<size_t>(e);
  }

  static InputDevice DeviceOf(EventType type);
  void Push(RawEvent event) { queue_.push_back(std::move(event)); }
  // Applies one event; false when it must wait for the next frame.
  bool Apply(const RawEvent& event);
  Contact* FindContact(Source source, std::int64_t id);
  Contact& StartContact(Source source, std::int64_t id, glm::vec2 position);
  void RaisePointer(PointerEvent::Type type, std::int64_t id, glm::vec2 position);
  bool EndContact(Source source, std::int64_t id, glm::vec2 position, bool canceled);
  int FreeFingerId() const;
  void StepWheelPinch(float dt);
  void UpdatePointer();
  void BuildTouches();
  float KeyAxis(std::string_view name) const;
  float StickAxis(std::string_view name) const;

  std::unique_ptr<InputBackend> backend_;
  std::vector<RawEvent> queue_;

  std::vector<Contact> contacts_;  // in the order they touched
  std::vector<Touch> touches_;

  std::bitset<kKeyCount> keys_, keysBefore_, keysChanged_;
  std::array<bool, kMouseButtons> mouseButtons_{}, buttonsChanged_{};
  glm::vec2 mousePosition_{0.0f};
  bool pointerDown_ = false, pointerBefore_ = false;
  glm::vec2 pointerPosition_{0.0f};
  glm::vec2 pointerMotion_{0.0f};  // this frame, pixels
  std::array<bool, kMouseButtons> buttonsBefore_{};
  float wheelThisFrame_ = 0.0f;
  WheelPinch wheelPinch_;

  GamepadState gamepad_;
  std::bitset<kGamepadButtonCount> padButtonsBefore_, padButtonsChanged_;
  AxisSmoother horizontal_, vertical_;
  InputDevice lastDevice_ = InputDevice::None;
  DrivingKeys drivingKeys_;
  Event<const PointerEvent&> pointerEvents_;
};

}  // namespace engine
