#pragma once
// OrbitView: circles its object around a target at a fixed distance while the primary pointer
// button is held and dragged, with the pitch held between yMinLimit and yMaxLimit and the yaw
// free. It keeps its angles between drags, so each drag continues from the last view; with the
// button up, or without a target, the object stays where it is. A stand-alone behaviour.
//
// The yaw turns clockwise seen from above and a positive pitch looks down, so a drag to the
// right swings the near side of the target right with the pointer and yMaxLimit (80) is the
// high view, nearly overhead; yMinLimit (-20) lets it dip a little below the target. In our
// right-handed world those are the engine's Euler angles negated. The object stands `distance`
// behind the target along its own viewing direction (-z), so it always faces it.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class OrbitView : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> target;
  float distance = 10.0f;
  float xSpeed = 250.0f;
  float ySpeed = 120.0f;
  float yMinLimit = -20.0f;
  float yMaxLimit = 80.0f;

  void Start() override;
  void LateUpdate() override;

  // The current yaw (clockwise seen from above) and pitch (positive looks down), in degrees.
  float yaw() const { return x; }
  float pitch() const { return y; }

 private:
  // Wraps by one turn, then clamps to [min, max].
  static float ClampAngle(float angle, float min, float max);

  float x = 0.0f;
  float y = 0.0f;
};

}  // namespace game
