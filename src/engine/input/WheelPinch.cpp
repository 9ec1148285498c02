/*
 * Turns wheel steps into a changing distance from a fixed anchor, with Step carrying the state
 * from frame to frame.
 */
#include "engine/input/WheelPinch.h"

#include <algorithm>
#include <cmath>

namespace engine {

void WheelPinch::Step(float steps, glm::vec2 pointer, float dt, bool blocked) {
  if (blocked) {
    active_ = false;
    pendingSteps_ = 0.0f;
    return;
  }
  if (!active_) {
    if (steps == 0.0f) return;
    active_ = true;
    anchor_ = pointer;
    distance_ = kStartDistance;
    pendingSteps_ = steps;  // spent from the next frame on: this one only sets the start
    idle_ = 0.0f;
    return;
  }
  // A lone step in the opening frame is spent here one frame later: 200 * 1.1 = 220 pixels.
  const float total = pendingSteps_ + steps;
  pendingSteps_ = 0.0f;
  if (total != 0.0f) distance_ = std::clamp(distance_ * std::pow(kStepFactor, total), kMinDistance, kMaxDistance);
  // Only steps from this frame restart the idle timer, not the pending ones.
  if (steps != 0.0f) {
    idle_ = 0.0f;
  } else if ((idle_ += dt) >= kIdleSeconds) {
    active_ = false;
  }
}

}  // namespace engine
