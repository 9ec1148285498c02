#pragma once
// AxisSmoother: turns a digital -1/0/1 input (two keys) into a value that ramps, the way
// game keyboards steer: it moves towards the pressed direction at `sensitivity` units per
// second, falls back to 0 at `gravity` units per second when nothing is held, and jumps to 0
// first when the direction reverses (snap), so a reversal never coasts through the old side.
namespace engine {

class AxisSmoother {
 public:
  static constexpr float kSensitivity = 3.0f;
  static constexpr float kGravity = 3.0f;

  // Advances by dt seconds towards target (-1, 0 or 1) and returns the new value.
  float Step(float target, float dt);
  float value() const { return value_; }
  void Reset() { value_ = 0.0f; }

 private:
  float value_ = 0.0f;
};

}  // namespace engine
