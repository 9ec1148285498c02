#pragma once
// The vehicles' part of the two scenes.
//
// Menu scene:
//   BuildVehicleRoster(false, GarageSpots());   // the five cars on show, and their roster
// Play scene:
//   VehicleManager* roster = BuildVehicleRoster(true);   // five drivable cars, all at the origin
//   DrivingSet set = BuildDrivingSet(mainCamera, roster);
//   referenceManager->rccCanvas = set.rccCanvas;
//   referenceManager->miniMapanvas = set.miniMapCanvas;
// The level puts the selected car at its start; the roster shows it and hands it to the camera,
// the controls and the minimap when the scene starts.
//
// - BuildDrivingSet turns the main camera into the driving camera (CarCamera, with the
//   CameraSwitcher remembering "CAMERA_ANGLE"), and builds the driving-controls canvas
//   (DrivingControls, the automation target "DrivingControls": the camera button is bound to
//   "ChangeCamera") and the minimap canvas (MiniMapController remembering "MINI_MAP", target
//   "MiniMap": its button is bound to "OnMiniMapMoveButtonClick"; the goal is the object
//   tagged "LevelPassedCube").
// - Both builders register the automation snapshot's "vehicle" and "camera" fields:
//   vehicle (play scene only): number, name, position, yaw (degrees, 0 facing -Z), speed
//   (km/h, negative backwards), gear, engine ("off", "starting", "running"), headlights and
//   controls (the three switches); camera: mode (the driving view's name, or the menu rig's
//   "MAINMENU" / "GARAGE"), fov of the main camera, view (the driving view's number).
#include <vector>

#include <glm/vec3.hpp>

namespace game {
class VehicleManager;
}  // namespace game

namespace engine {
class Camera;
class CameraSwitcher;
class CarCamera;
class DrivingControls;
class GameObject;
class MiniMapController;
}  // namespace engine

namespace content {

struct VehiclePose {
  glm::vec3 position{0.0f};
  float yaw = 0.0f;  // degrees, 0 facing -Z
};

// Where the five cars stand in the menu scene's lot, side by side, facing the camera.
std::vector<VehiclePose> GarageSpots();

// The five vehicles from assets/vehicles (throws VehicleDesignError when a file is broken), each
// at its spot (the origin when none is given), and the VehicleManager that knows them.
game::VehicleManager* BuildVehicleRoster(bool drivable, const std::vector<VehiclePose>& spots = {});

struct DrivingSet {
  engine::GameObject* rccCanvas = nullptr;
  engine::GameObject* miniMapCanvas = nullptr;
  engine::CarCamera* carCamera = nullptr;
  engine::CameraSwitcher* cameraSwitcher = nullptr;
  engine::DrivingControls* controls = nullptr;
  engine::MiniMapController* miniMap = nullptr;
};

DrivingSet BuildDrivingSet(engine::Camera* mainCamera, game::VehicleManager* roster);

// The on-screen controls alone (BuildDrivingSet calls it).
engine::DrivingControls* BuildDrivingControlsCanvas(engine::CarCamera* camera, engine::CameraSwitcher* switcher);
// The minimap alone (BuildDrivingSet calls it).
engine::MiniMapController* BuildMiniMapCanvas();

// The automation snapshot's "vehicle" and "camera" fields.
void RegisterVehicleSnapshot();

}  // namespace content
