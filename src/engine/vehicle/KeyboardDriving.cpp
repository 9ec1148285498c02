#include "engine/vehicle/KeyboardDriving.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace engine {

namespace {

constexpr float kTriggerDeadZone = 0.05f;

float Trigger(GamepadAxis axis) {
  const float v = Input::GetGamepadAxis(axis);
  return v > kTriggerDeadZone ? std::min(1.0f, v) : 0.0f;
}

}  // namespace

VehicleInputs KeyboardDriving::Read() {
  VehicleInputs in;
  const float vertical = Input::GetAxisRaw("Vertical");
  in.throttle = std::max(0.0f, vertical);
  in.brake = std::max(0.0f, -vertical);
  in.steer = Input::GetAxisRaw("Horizontal");
  in.handbrake = Input::GetAnyKey(Input::Service().drivingKeys().handbrake);
  if (Input::gamepadConnected()) {
    in.throttle = std::max(in.throttle, Trigger(GamepadAxis::TriggerRight));
    in.brake = std::max(in.brake, Trigger(GamepadAxis::TriggerLeft));
    in.handbrake = in.handbrake || Input::GetGamepadButton(GamepadButton::A);
  }
  return ClampInputs(in);
}

}  // namespace engine
