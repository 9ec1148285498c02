#pragma once
// Dead zones for a gamepad's analog inputs: a stick at rest or a trigger barely touched
// reads a little off zero, and must not steer or drive. Past the zone the value is rescaled,
// so just past it reads just above 0 and the far end still reads 1.
#include <algorithm>
#include <cmath>

namespace engine {

inline constexpr float kStickDeadZone = 0.19f;
inline constexpr float kTriggerDeadZone = 0.05f;

// `value` in -1..1 (a stick axis) or 0..1 (a trigger); anything else is clamped, NaN reads 0.
inline float ApplyDeadZone(float value, float zone) {
  if (!std::isfinite(value)) return 0.0f;
  value = std::clamp(value, -1.0f, 1.0f);
  const float magnitude = std::fabs(value);
  if (magnitude <= zone) return 0.0f;
  return std::copysign((magnitude - zone) / (1.0f - zone), value);
}

}  // namespace engine
