/*
 * Moves one stored value towards a target at a fixed rate, without overshooting it.
 */
#include "engine/input/AxisSmoother.h"

#include <algorithm>

namespace engine {

float AxisSmoother::Step(float target, float dt) {
  if (target != 0.0f) {
    if (value_ != 0.0f && (value_ > 0.0f) != (target > 0.0f)) value_ = 0.0f;
    const float step = kSensitivity * dt;
    // From 0 towards 1 with dt 0.1 the step is 0.3; from 0.9, min stops it at 1.
    value_ = target > value_ ? std::min(target, value_ + step) : std::max(target, value_ - step);
  } else {
    const float step = kGravity * dt;
    value_ = value_ > 0.0f ? std::max(0.0f, value_ - step) : std::min(0.0f, value_ + step);
  }
  return value_;
}

}  // namespace engine
