/*
 * Moves the menu camera by a chain of delayed calls: each tour step starts its tweens and then
 * schedules the step after it. The three path indices are the tour's only memory, so the chain can
 * be cut for the garage and picked up again from them. In the garage, Update orbits the rig around
 * the selected vehicle for as long as rotate is set. Entering and leaving both cancel pending
 * calls and tweens before moving anything, so that two chains never drive the rig at once.
 */
#include "game/camera/CameraHandler.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenRunner.h"
#include "game/camera/CameraController.h"
#include "game/camera/PinchZoom.h"
#include "game/core/PreferenceManager.h"

namespace game {

namespace {

void SetPose(engine::Transform& transform, const engine::Transform& pose) {
  transform.SetPosition(pose.position());
  transform.SetRotation(pose.rotation());
}

// The size is made signed before the subtraction, so an empty path gives -1 and not a huge
// unsigned number.
int LastIndex(const std::vector<engine::Ref<engine::Transform>>& points) { return static_cast<int>(points.size()) - 1; }

}  // namespace

void CameraHandler::Awake() { RegisterInstance(this, /*surviveLoads=*/false); }

void CameraHandler::Start() {
  // The rig already stands on point 0, so the first delayed step goes to point 1.
  SetPose(transform(), *frontMovement[0]);
  frontMovementIndexNumber = 0;
  Invoke(&CameraHandler::FrontMovement, kFirstTourStepDelay);
}

void CameraHandler::Update() {
  if (!rotate) return;
  const engine::Transform* target = SelectedVehicleTarget();
  if (!target) return;
  // Clockwise seen from above, which in our right-handed, y-up world is a turn about -y.
  transform().RotateAround(target->position(), glm::vec3(0.0f, -1.0f, 0.0f),
                           kOrbitDegreesPerSecond * engine::Time::deltaTime());
}

void CameraHandler::FrontMovement() {
  TourStep(frontMovement, frontMovementIndexNumber, topMovementIndexNumber, &CameraHandler::FrontMovement,
           &CameraHandler::TopMovement);
}

void CameraHandler::TopMovement() {
  TourStep(topMovement, topMovementIndexNumber, backMovementIndexNumber, &CameraHandler::TopMovement,
           &CameraHandler::BackMovement);
}

void CameraHandler::BackMovement() {
  TourStep(backMovement, backMovementIndexNumber, frontMovementIndexNumber, &CameraHandler::BackMovement,
           &CameraHandler::FrontMovement);
}

void CameraHandler::TourStep(std::vector<engine::Ref<engine::Transform>>& points, int& index, int& nextIndex,
                             void (CameraHandler::*self)(), void (CameraHandler::*next)()) {
  // Counting up comes before the lookup, which is why a path about to start holds -1. With three
  // front points the first round visits 1 and 2; arriving at 2 sets the top index to -1, so
  // TopMovement begins at its point 0. Later rounds of the front path start from -1 and visit 0, 1
  // and 2.
  ++index;
  const engine::Transform& point = *points[static_cast<size_t>(index)];
  engine::Tweens::Move(gameObject(), point.position(), panningSpeed);
  engine::Tweens::Rotate(gameObject(), point.eulerAngles(), panningSpeed);
  if (index == LastIndex(points)) {
    nextIndex = -1;
    Invoke(next, panningSpeed);
  } else {
    Invoke(self, panningSpeed);
  }
}

void CameraHandler::MoveTowardsVehicle() {
  // Without this a tour step still pending would pull the rig out of the garage pose. It also
  // drops an earlier GarageSetting call, so repeated requests restart the delay.
  CancelInvoke();
  engine::Tweens::Cancel(gameObject());
  if (engine::GameObject* pivot = engine::GameObject::Find(kCameraObjectName)) {
    if (const engine::Transform* target = SelectedVehicleTarget()) SetPose(pivot->transform(), *target);
  }
  // A cut, not a flight: the pose may hang under "Camera", so it is read after the move.
  SetPose(transform(), *garageCameraPosition);
  RestartFirstChild();
  Invoke(&CameraHandler::GarageSetting, cameraMovementSpeed);
}

void CameraHandler::GarageSetting() {
  camera = kGarageMode;
  SetPinchZoomEnabled(true);
  StartRotatingAroundTarget();
}

void CameraHandler::MoveTowardsMainScreen() {
  // Leaving before the garage delay is over also drops the pending GarageSetting, which would
  // otherwise switch garage mode on behind the main menu.
  CancelInvoke();
  engine::Tweens::Cancel(gameObject());
  camera = kMainMenuMode;
  SetPinchZoomEnabled(false);
  StartCoroutine(ResetCameraZoom());
  SetCameraControllerEnabled(false);
  rotate = false;
  // The step that was due when the garage stopped the tour.
  if (frontMovementIndexNumber < LastIndex(frontMovement))
    FrontMovement();
  else if (topMovementIndexNumber < LastIndex(topMovement))
    TopMovement();
  else
    BackMovement();
}

void CameraHandler::StartRotatingAroundTarget() {
  rotate = true;
  SetCameraControllerEnabled(true);
}

// Stops only the automatic orbit; the CameraController stays enabled, so drags still turn the
// view.
void CameraHandler::StopRotatingAroundTarget() { rotate = false; }

engine::Transform* CameraHandler::SelectedVehicleTarget() const {
  // Re-read at every use. The game writes only 1 to 5; any other stored number means vehicle 1.
  int number = PreferenceManager::VehicleSelected();
  // Vehicle numbers count from 1 and the list from 0: with five targets, 3 picks element 2, while
  // 0 and 6 both fall back to element 0.
  if (number < 1 || number > static_cast<int>(vehicleTarget.size())) number = 1;
  if (vehicleTarget.empty()) return nullptr;
  return vehicleTarget[static_cast<size_t>(number - 1)].get();
}

void CameraHandler::SetCameraControllerEnabled(bool value) {
  engine::GameObject* pivot = engine::GameObject::Find(kCameraObjectName);
  if (!pivot) return;
  if (auto* controller = pivot->GetComponent<CameraController>()) controller->SetEnabled(value);
}

void CameraHandler::SetPinchZoomEnabled(bool value) {
  if (auto* pinch = gameObject()->GetComponent<Version3::PinchZoom>()) pinch->SetEnabled(value);
}

void CameraHandler::RestartFirstChild() {
  if (transform().childCount() == 0) return;
  engine::GameObject* child = transform().GetChild(0)->gameObject();
  child->SetActive(false);
  child->SetActive(true);
}

engine::Coroutine CameraHandler::ResetCameraZoom() {
  auto* view = gameObject()->GetComponent<engine::Camera>();
  if (!view) co_return;
  if (view->fieldOfView < kMenuFieldOfView) {
    // The loop ends after the first step that passes 60: from 20 that is 81 steps.
    while (view->fieldOfView <= kMenuFieldOfView) {
      view->fieldOfView += kZoomResetStep;
      co_await engine::WaitForSeconds{kZoomResetWait};
    }
  }
  // Removes the overshoot of the last step, for example 60.5 back to 60, and brings a view that
  // was already wider straight to 60.
  view->fieldOfView = kMenuFieldOfView;
}

}  // namespace game
