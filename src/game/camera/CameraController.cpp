#include "game/camera/CameraController.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/core/Transform.h"
#include "game/camera/InputManager.h"

namespace game {

void CameraController::Start() {
  subscription_ = InputManager::ScreenDragged().Subscribe([this](float x, float y) { Rotate(x, y); });
  subscribed_ = true;
}

void CameraController::OnDestroy() {
  if (subscribed_) InputManager::ScreenDragged().Unsubscribe(subscription_);
  subscribed_ = false;
}

void CameraController::Rotate(float xMovement, float yMovement) {
  _xRotation += xMovement;
  _yYRotation += yMovement;
}

void CameraController::Update() {
  _xRotation = glm::mix(_xRotation, 0.0f, std::clamp(_lerpRate, 0.0f, 1.0f));
  const glm::vec3 angles = transform().eulerAngles();
  _yYRotation = 0.0f;
  // A drag to the right turns the object clockwise seen from above, as the orbit runs, so the
  // vehicle in front of the view turns with the finger: a negative yaw in our right-handed world.
  transform().SetEulerAngles({angles.x, angles.y - _xRotation, angles.z - _yYRotation});
}

}  // namespace game
