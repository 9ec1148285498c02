#pragma once
// Input: what the player is doing this frame, read by behaviours. A facade over the
// InputSystem service; the state is gathered once at the start of the frame and stays the
// same for the whole frame.
//
//   if (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Moved) ...
//   if (Input::GetMouseButton(0)) yaw += Input::GetAxis("Mouse X") * speed;
//   float steer = Input::GetAxis("Horizontal");
//
// - Touches: the touch screen, plus the mouse while its left button is held (it is touch 0
//   when nothing else touches), plus two fingers for the mouse wheel's pinch. Window pixels,
//   origin top-left, y down.
// - The primary pointer (GetMouseButton(0), mousePosition): the mouse, or the first finger.
// - Axes: "Horizontal" (Left/Right, A/D, d-pad, left stick), "Vertical" (Up/Down, W/S, d-pad,
//   left stick, up positive), "Mouse X" and "Mouse Y" (pointer movement this frame, 0.1 per
//   pixel, up positive), "Mouse ScrollWheel".
#include <string_view>

#include "engine/input/InputSystem.h"

namespace engine {

class Input {
 public:
  static InputSystem& Service();

  static int touchCount() { return static_cast<int>(Service().touches().size()); }
  // index 0 .. touchCount()-1, in the order the fingers touched.
  static const Touch& GetTouch(int index);

  static bool GetMouseButton(int button) { return Service().GetMouseButton(button); }
  static bool GetMouseButtonDown(int button) { return Service().GetMouseButtonDown(button); }
  static bool GetMouseButtonUp(int button) { return Service().GetMouseButtonUp(button); }
  static glm::vec2 mousePosition() { return Service().mousePosition(); }
  static glm::vec2 mouseScrollDelta() { return Service().mouseScrollDelta(); }

  static bool GetKey(Key key) { return Service().GetKey(key); }
  static bool GetKeyDown(Key key) { return Service().GetKeyDown(key); }
  static bool GetKeyUp(Key key) { return Service().GetKeyUp(key); }
  static bool anyKey() { return Service().anyKey(); }
  static bool GetAnyKey(const std::vector<Key>& keys) { return Service().GetAnyKey(keys); }

  static float GetAxis(std::string_view name) { return Service().GetAxis(name); }
  static float GetAxisRaw(std::string_view name) { return Service().GetAxisRaw(name); }

  static bool gamepadConnected() { return Service().gamepadConnected(); }
  static bool GetGamepadButton(GamepadButton button) { return Service().GetGamepadButton(button); }
  static bool GetGamepadButtonDown(GamepadButton button) { return Service().GetGamepadButtonDown(button); }
  static float GetGamepadAxis(GamepadAxis axis) { return Service().GetGamepadAxis(axis); }
  static bool GetBackDown() { return Service().GetBackDown(); }
};

}  // namespace engine
