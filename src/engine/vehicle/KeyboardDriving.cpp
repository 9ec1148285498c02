/*
 * Polls keys, axes and gamepad on each call and merges them into one clamped request, keeping no
 * state between calls.
 */
#include "engine/vehicle/KeyboardDriving.h"

#include <algorithm>

#include "engine/input/DeadZone.h"
#include "engine/input/Input.h"

namespace engine {

namespace {

float Trigger(GamepadAxis axis) { return std::max(0.0f, ApplyDeadZone(Input::GetGamepadAxis(axis), kTriggerDeadZone)); }

}  // namespace

VehicleInputs KeyboardDriving::Read() {
  VehicleInputs in;
  const float vertical = Input::GetAxisRaw("Vertical");
  // One signed axis feeds both pedals: -1 gives throttle 0 and brake 1.
  in.throttle = std::max(0.0f, vertical);
  in.brake = std::max(0.0f, -vertical);
  in.steer = Input::GetAxisRaw("Horizontal");
  in.handbrake = Input::GetAnyKey(Input::Service().drivingKeys().handbrake);
  if (Input::gamepadConnected()) {
    // The stronger source wins, not the sum: throttle 1 with the trigger at 0.4 stays 1.
    in.throttle = std::max(in.throttle, Trigger(GamepadAxis::TriggerRight));
    in.brake = std::max(in.brake, Trigger(GamepadAxis::TriggerLeft));
    in.handbrake = in.handbrake || Input::GetGamepadButton(GamepadButton::A);
  }
  return ClampInputs(in);
}

}  // namespace engine
