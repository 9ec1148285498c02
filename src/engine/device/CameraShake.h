#pragma once
// CameraShake: a vibration shown on screen when there is no gamepad to rumble. The main
// camera's view trembles for a moment: its rotation is nudged after every object has moved
// and put back before the next frame, so no behaviour ever reads the nudged rotation.
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class CameraShake {
 public:
  static constexpr float kSeconds = 0.35f;
  static constexpr float kDegrees = 1.2f;

  // (Re)starts the shake at unscaled time `now`.
  void Start(double now);
  bool active(double now) const { return started_ && now - startedAt_ < kSeconds; }
  // Nudges the main camera for the frame at `now` (after LateUpdate).
  void Apply(double now);
  // Puts back what Apply changed (before the next frame's behaviours run).
  void Restore();
  // The nudge at `elapsed` seconds into the shake: pitch and yaw in degrees.
  static void Offset(float elapsed, float& pitch, float& yaw);

 private:
  bool started_ = false;
  double startedAt_ = 0.0;
  Ref<Transform> nudged_;
  glm::quat saved_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat applied_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
