// VehicleInputs: what a driver asks of a car this moment, and the mixer that merges the
// drivers (keyboard and gamepad, the on-screen controls, the autopilot) into one request.
//
// How to use it
// - Each source writes its whole request with VehicleController::SetInputs(source, inputs),
//   typically once per frame; a request stays until that source writes again or is cleared.
// - throttle and brake are pedals, 0..1; steer is -1 (full left) .. +1 (full right);
//   handbrake holds the rear wheels. Values outside the ranges are clamped.
// - The pedals mean "go" and "stop" in the direction of the gear the gearbox is in: in
//   reverse, brake drives the car backwards and throttle brakes it (see VehicleDrivetrain).
// - Merging: while the autopilot's request is engaged it alone drives. Otherwise each value
//   comes from whichever source asks for the most of it, so a finger on the screen and a key
//   on the keyboard never cancel each other out; handbrake is on if any source pulls it.
#pragma once

#include <array>
#include <cstddef>

namespace engine {

struct VehicleInputs {
  float throttle = 0.0f;
  float brake = 0.0f;
  float steer = 0.0f;
  bool handbrake = false;

  bool IsIdle() const { return throttle == 0.0f && brake == 0.0f && steer == 0.0f && !handbrake; }
  friend bool operator==(const VehicleInputs&, const VehicleInputs&) = default;
};

// Clamped to the documented ranges; NaN reads as 0.
VehicleInputs ClampInputs(const VehicleInputs& in);

enum class VehicleInputSource : int {
  Device = 0,    // keyboard and gamepad
  OnScreen = 1,  // the on-screen buttons, steering wheel or tilt
  Autopilot = 2,
};

class VehicleInputMixer {
 public:
  static constexpr size_t kSourceCount = 3;

  void Set(VehicleInputSource source, const VehicleInputs& inputs);
  void Clear(VehicleInputSource source);
  void ClearAll();
  const VehicleInputs& Get(VehicleInputSource source) const;

  // While engaged, the autopilot's request replaces every other one.
  void SetAutopilotEngaged(bool engaged) { autopilotEngaged_ = engaged; }
  bool autopilotEngaged() const { return autopilotEngaged_; }

  // Sources whose requests are ignored (the on-screen controls while they are switched off).
  void SetSourceEnabled(VehicleInputSource source, bool enabled);
  bool IsSourceEnabled(VehicleInputSource source) const;

  VehicleInputs Merged() const;

 private:
  std::array<VehicleInputs, kSourceCount> inputs_{};
  std::array<bool, kSourceCount> enabled_{true, true, true};
  bool autopilotEngaged_ = false;
};

}  // namespace engine
