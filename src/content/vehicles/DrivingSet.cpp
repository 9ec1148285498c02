/*
 * Turns an existing camera into the driving view and builds the two canvases that go with it, the
 * driving controls and the mini map. The chosen view is loaded from and saved to the preferences.
 */
#include "content/vehicles/VehicleScene.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/vehicle/CameraSwitcher.h"
#include "engine/vehicle/CarCamera.h"
#include "engine/vehicle/DrivingControls.h"
#include "engine/minimap/MiniMapController.h"
#include "game/core/PreferenceManager.h"
#include "game/vehicles/VehicleManager.h"

namespace content {

DrivingSet BuildDrivingSet(engine::Camera* mainCamera, game::VehicleManager* roster) {
  DrivingSet set;
  engine::GameObject* cameraObject = mainCamera->gameObject();
  set.carCamera = cameraObject->AddComponent<engine::CarCamera>();
  set.cameraSwitcher = cameraObject->AddComponent<engine::CameraSwitcher>();
  set.cameraSwitcher->carCamera = set.carCamera;
  set.cameraSwitcher->loadView = [] { return game::PreferenceManager::CameraAngle(); };
  set.cameraSwitcher->saveView = [](int view) { game::PreferenceManager::SetCameraAngle(view); };

  // The canvas keeps both camera pointers, so the two components have to be added first.
  set.controls = BuildDrivingControlsCanvas(set.carCamera, set.cameraSwitcher);
  set.rccCanvas = set.controls->gameObject();
  set.miniMap = BuildMiniMapCanvas();
  set.miniMapCanvas = set.miniMap->gameObject();

  // A null roster skips only this hand-over; the camera parts and both canvases are built all the
  // same.
  if (roster) {
    roster->miniMapController = set.miniMap;
    roster->RCCMainCamera = cameraObject;
  }
  RegisterVehicleSnapshot();
  return set;
}

}  // namespace content
