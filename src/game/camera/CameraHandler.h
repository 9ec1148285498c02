#pragma once
// CameraHandler: the menu scene's camera rig. Behind the main menu it flies an endless tour
// along three paths of points (front, top, back); the garage cuts it to a fixed pose, and after
// cameraMovementSpeed seconds garage mode begins: the rig turns slowly around the selected
// vehicle, one-finger drags turn the view (InputManager, CameraController) and two fingers
// zoom (Version3::PinchZoom). Leaving the garage zooms back out to 60 degrees and resumes the
// tour with the step that was due.
//
// - Every tour step is a move and a turn of the rig lasting panningSpeed seconds; the steps
//   call one another by name after the same delay, so a leg takes panningSpeed seconds.
// - MoveTowardsVehicle and MoveTowardsMainScreen cancel every pending call and tween of the
//   rig first; the tour indices survive, so the tour resumes where it stopped.
// - "Camera" is the object with the CameraController; it is looked up by name each time.
// - The rig's first child is restarted (switched off and on) on arrival at the garage pose.
// Scene data (paths, poses, targets, speeds) is filled by the menu scene's builder.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SingleInstance.h"
#include "engine/core/Transform.h"
#include "engine/time/Coroutine.h"

namespace game {

class CameraHandler : public engine::Behaviour, public engine::SingleInstance<CameraHandler> {
 public:
  // Where the game makes it: named when Instance() is used before that.
  static constexpr const char* instanceMadeIn =
      "the menu scene's camera rig (see BuildMenuCameraRig in src/content/menu/MenuCameraRig.cpp)";
  static constexpr const char* kMainMenuMode = "MAINMENU";
  static constexpr const char* kGarageMode = "GARAGE";
  // The name of the object that carries the CameraController.
  static constexpr const char* kCameraObjectName = "Camera";
  // The orbit's speed about the vertical axis through the selected vehicle's target, clockwise
  // seen from above, the way a drag to the right turns the view.
  static constexpr float kOrbitDegreesPerSecond = 20.0f;
  // The field of view the rig returns to from the garage (the pinch's widest view too).
  static constexpr float kMenuFieldOfView = 60.0f;
  static constexpr float kZoomResetStep = 0.5f;
  static constexpr float kZoomResetWait = 0.01f;
  static constexpr float kFirstTourStepDelay = 3.0f;

  // The automatic orbit around the selected vehicle is running.
  bool rotate = false;
  // "MAINMENU" or "GARAGE"; the scene's first value must not be "GARAGE".
  std::string camera = kMainMenuMode;
  // Seconds per tour step, and from the start of one step to the start of the next.
  float panningSpeed = 4.0f;
  // Seconds from the cut to the garage pose to the start of garage mode.
  float cameraMovementSpeed = 1.0f;
  std::vector<engine::Ref<engine::Transform>> frontMovement;  // at least two points
  std::vector<engine::Ref<engine::Transform>> topMovement;    // at least one
  std::vector<engine::Ref<engine::Transform>> backMovement;   // at least one
  // The index of the point each path moved to last; -1 while the path is about to start.
  int frontMovementIndexNumber = 0;
  int topMovementIndexNumber = 0;
  int backMovementIndexNumber = 0;
  engine::Ref<engine::Transform> garageCameraPosition;
  // One per vehicle, in vehicle-number order: the orbit's centre and the pose of "Camera".
  std::vector<engine::Ref<engine::Transform>> vehicleTarget;

  void Awake() override;
  void Start() override;
  void Update() override;

  // One tour step on each path.
  void FrontMovement();
  void TopMovement();
  void BackMovement();

  // Leaves the tour (or the current garage view) for the selected vehicle.
  void MoveTowardsVehicle();
  // Enters garage mode.
  void GarageSetting();
  // Leaves the garage and resumes the tour.
  void MoveTowardsMainScreen();
  void StartRotatingAroundTarget();
  void StopRotatingAroundTarget();

 private:
  // One step of path `points`: moves to the next point, then schedules `next` (the following
  // path, whose index is set to -1 first) after the last point, or `self` again before it.
  void TourStep(std::vector<engine::Ref<engine::Transform>>& points, int& index, int& nextIndex,
                void (CameraHandler::*self)(), void (CameraHandler::*next)());
  // vehicleTarget of the selected vehicle (vehicle 1 for a stored number out of range).
  engine::Transform* SelectedVehicleTarget() const;
  void SetCameraControllerEnabled(bool value);
  void SetPinchZoomEnabled(bool value);
  void RestartFirstChild();
  engine::Coroutine ResetCameraZoom();
};

}  // namespace game
