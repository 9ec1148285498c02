#include "game/camera/Player.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"

namespace game {

void Player::Update() {
  const float dt = engine::Time::deltaTime();
  engine::Transform& t = transform();
  const float distance = moveSpeed * engine::Input::GetAxis("Vertical") * dt;
  const float degrees = rotationSpeed * engine::Input::GetAxis("Horizontal") * dt;
  // At rest the object is not touched at all (a physics body would see a move otherwise).
  if (distance != 0.0f) t.Translate(t.forward() * distance);
  // About its own up axis, the right key turning it right: in this y-up, right-handed world
  // that is a negative turn about +y.
  if (degrees != 0.0f)
    t.SetLocalRotation(t.localRotation() * glm::angleAxis(glm::radians(-degrees), glm::vec3(0.0f, 1.0f, 0.0f)));
}

}  // namespace game
