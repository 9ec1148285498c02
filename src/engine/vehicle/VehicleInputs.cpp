/*
 * Holds each driver's latest request and merges them into the one the car follows. Requests are
 * clamped as they are stored, so merging can compare them without checking ranges again. Nothing
 * expires: a stored request counts until its source writes again or is cleared.
 */
#include "engine/vehicle/VehicleInputs.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float Clamp(float v, float lo, float hi) {
  // Infinity also reads as 0, not as the nearer limit, and std::clamp alone would let NaN through.
  if (!std::isfinite(v)) return 0.0f;
  return std::clamp(v, lo, hi);
}

size_t Index(VehicleInputSource source) { return static_cast<size_t>(source); }

// The value that asks for the most, keeping its sign; ties keep the earlier source.
float Strongest(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

}  // namespace

VehicleInputs ClampInputs(const VehicleInputs& in) {
  VehicleInputs out;
  out.throttle = Clamp(in.throttle, 0.0f, 1.0f);
  out.brake = Clamp(in.brake, 0.0f, 1.0f);
  out.steer = Clamp(in.steer, -1.0f, 1.0f);
  out.handbrake = in.handbrake;
  return out;
}

void VehicleInputMixer::Set(VehicleInputSource source, const VehicleInputs& inputs) {
  inputs_[Index(source)] = ClampInputs(inputs);
}

void VehicleInputMixer::Clear(VehicleInputSource source) { inputs_[Index(source)] = {}; }

void VehicleInputMixer::ClearAll() { inputs_.fill({}); }

const VehicleInputs& VehicleInputMixer::Get(VehicleInputSource source) const { return inputs_[Index(source)]; }

void VehicleInputMixer::SetSourceEnabled(VehicleInputSource source, bool enabled) { enabled_[Index(source)] = enabled; }

bool VehicleInputMixer::IsSourceEnabled(VehicleInputSource source) const { return enabled_[Index(source)]; }

VehicleInputs VehicleInputMixer::Merged() const {
  // This comes before the enabled flags are read, so disabling the autopilot source does not stop
  // an engaged autopilot.
  if (autopilotEngaged_) return inputs_[Index(VehicleInputSource::Autopilot)];
  VehicleInputs out;
  for (size_t i = 0; i < kSourceCount; ++i) {
    if (!enabled_[i] || i == Index(VehicleInputSource::Autopilot)) continue;
    const VehicleInputs& in = inputs_[i];
    out.throttle = std::max(out.throttle, in.throttle);
    out.brake = std::max(out.brake, in.brake);
    // Steering of -0.6 from Device and +0.6 from OnScreen gives -0.6, since a tie keeps the
    // earlier one.
    out.steer = Strongest(out.steer, in.steer);
    out.handbrake = out.handbrake || in.handbrake;
  }
  return out;
}

}  // namespace engine
