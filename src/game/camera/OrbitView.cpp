#include "game/camera/OrbitView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"

namespace game {

namespace {
// Axis units to degrees at the speeds above.
constexpr float kAxisScale = 0.02f;

// One of our Euler angles as the orbit counts it (the other way round), read as 0 to 360 the
// way Euler angles read, so ClampAngle's one-turn wrap sees the values it expects.
float ToOrbitAngle(float engineDegrees) {
  const float a = std::fmod(-engineDegrees, 360.0f);
  return a < 0.0f ? a + 360.0f : a;
}
}  // namespace

void OrbitView::Start() {
  const glm::vec3 angles = transform().eulerAngles();
  x = ToOrbitAngle(angles.y);
  y = ToOrbitAngle(angles.x);
  // Physics must not turn an object this behaviour places.
  if (auto* body = gameObject()->GetComponent<engine::Rigidbody>()) body->SetFreezeRotation(true);
}

void OrbitView::LateUpdate() {
  if (!target || !engine::Input::GetMouseButton(0)) return;
  x += engine::Input::GetAxis("Mouse X") * xSpeed * kAxisScale;
  y -= engine::Input::GetAxis("Mouse Y") * ySpeed * kAxisScale;
  y = ClampAngle(y, yMinLimit, yMaxLimit);
  const glm::quat rotation = engine::QuatFromEuler({-y, -x, 0.0f});
  // Forward is -z here, so "behind the target" is +z of the view.
  const glm::vec3 position = rotation * glm::vec3(0.0f, 0.0f, distance) + target->position();
  transform().SetRotation(rotation);
  transform().SetPosition(position);
}

float OrbitView::ClampAngle(float angle, float min, float max) {
  if (angle < -360.0f) angle += 360.0f;
  if (angle > 360.0f) angle -= 360.0f;
  return std::clamp(angle, min, max);
}

}  // namespace game
