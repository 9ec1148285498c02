/*
 * Moves a stored steer value towards a requested one by at most one timed step per call, quickly
 * towards the middle and more slowly, scaled by speed, towards lock.
 */
#include "engine/vehicle/SteeringRamp.h"

#include <algorithm>
#include <cmath>

namespace engine {

float SteeringRamp::SpeedFactor(float speedKmh) const {
  const float speed = std::isfinite(speedKmh) ? std::fabs(speedKmh) : 0.0f;
  const float span = std::max(1e-3f, slowestKmh - slowFromKmh);
  const float u = std::clamp((speed - slowFromKmh) / span, 0.0f, 1.0f);
  // With the defaults, 34 km/h gives u = 26 / 52 = 0.5 and a factor of 0.675.
  return 1.0f + u * (slowestFactor - 1.0f);
}

float SteeringRamp::Step(float request, float speedKmh, float dt) {
  const float target = std::isfinite(request) ? std::clamp(request, -1.0f, 1.0f) : 0.0f;
  // Written this way round so that a NaN dt also leaves the value alone.
  if (!(dt > 0.0f)) return value_;
  const float returnStep = dt / std::max(1e-3f, centreSeconds);
  const bool reversing = value_ != 0.0f && target != 0.0f && (value_ > 0.0f) != (target > 0.0f);
  if (reversing || std::fabs(target) < std::fabs(value_)) {
    // Back towards the middle (and past it only once there).
    const float towards = reversing ? 0.0f : target;
    // Never overshoots: reversing from 0.05 with a step of 0.064 stops at 0.
    value_ = value_ > towards ? std::max(towards, value_ - returnStep) : std::min(towards, value_ + returnStep);
    return value_;
  }
  const float lockStep = dt / std::max(1e-3f, lockSeconds) * SpeedFactor(speedKmh);
  value_ = target > value_ ? std::min(target, value_ + lockStep) : std::max(target, value_ - lockStep);
  return value_;
}

}  // namespace engine
