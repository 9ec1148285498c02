#pragma once
// WheelPinch: the mouse wheel as a two-finger pinch, so desktop players zoom wherever the game
// zooms on a phone, with no wheel code in the game.
//
// - The first wheel step puts two fingers down: the first at the pointer, the second
//   kStartDistance pixels to its right. Nothing moves in that frame, so a pinch reader takes
//   the starting distance then.
// - Each later step moves only the second finger: the distance grows by kStepFactor per step
//   up (fingers spreading: zoom in) and shrinks by it per step down. The first finger stays
//   still, so a one-finger drag reader sees no drag.
// - kIdleSeconds after the last step, or as soon as a real contact needs the touch screen
//   (blocked), both fingers lift.
#include <glm/vec2.hpp>

namespace engine {

class WheelPinch {
 public:
  static constexpr float kStartDistance = 200.0f;
  static constexpr float kStepFactor = 1.1f;
  static constexpr float kMinDistance = 4.0f;
  static constexpr float kMaxDistance = 20000.0f;
  static constexpr float kIdleSeconds = 0.25f;

  // One frame: `steps` wheel steps arrived (positive up), the pointer is at `pointer`,
  // dt seconds of real time passed.
  void Step(float steps, glm::vec2 pointer, float dt, bool blocked);

  bool active() const { return active_; }
  glm::vec2 first() const { return anchor_; }
  glm::vec2 second() const { return anchor_ + glm::vec2(distance_, 0.0f); }
  float distance() const { return distance_; }

 private:
  bool active_ = false;
  glm::vec2 anchor_{0.0f};
  float distance_ = kStartDistance;
  float pendingSteps_ = 0.0f;
  float idle_ = 0.0f;
};

}  // namespace engine
