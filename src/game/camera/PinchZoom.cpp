#include "game/camera/PinchZoom.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace game {

namespace Version3 {

void PinchZoom::Awake() {
  if (targetCamera) initialFieldOfViewSize = targetCamera->fieldOfView;
}

void PinchZoom::Update() {
  if (engine::Input::touchCount() < 2) {
    currentFieldOfViewSize = 0.0f;
    lastDistance = 0.0f;
    return;
  }
  if (!targetCamera) return;
  const float distance = glm::distance(engine::Input::GetTouch(0).position, engine::Input::GetTouch(1).position);
  if (lastDistance == 0.0f) {
    // The gesture starts here; two fingers on one point start it again next frame.
    lastDistance = distance;
    currentFieldOfViewSize = targetCamera->fieldOfView;
    return;
  }
  // Fingers on one point give an endless ratio, which the widest bound catches.
  const float fieldOfView = distance > 0.0f ? lastDistance / distance * currentFieldOfViewSize : MaxZoom;
  if (distance > lastDistance)
    targetCamera->fieldOfView = std::max(fieldOfView, MinZoom);
  else
    targetCamera->fieldOfView = std::min(fieldOfView, MaxZoom);
}

void PinchZoom::ChangeCamera(engine::Camera* newTargetCamera) {
  if (!newTargetCamera || !targetCamera) return;
  const float newCameraView = newTargetCamera->fieldOfView;
  newTargetCamera->fieldOfView = targetCamera->fieldOfView;
  targetCamera->fieldOfView = initialFieldOfViewSize;
  initialFieldOfViewSize = newCameraView;
}

}  // namespace Version3

}  // namespace game
