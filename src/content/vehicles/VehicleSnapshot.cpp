/*
 * Describes the selected vehicle and the main camera as JSON for the automation snapshot.
 * RegisterVehicleSnapshot hands two report functions to the StateRegistry, and each looks up the
 * live scene objects again when it is called, keeping no pointers between calls. A report with
 * nothing to describe is a JSON null, not an error.
 */
#include <cmath>

#include <nlohmann/json.hpp>

#include "content/vehicles/VehicleScene.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/device/StateRegistry.h"
#include "engine/render/Camera.h"
#include "engine/vehicle/CameraSwitcher.h"
#include "engine/vehicle/CarCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/camera/CameraHandler.h"
#include "game/core/PreferenceManager.h"
#include "game/vehicles/GearName.h"
#include "game/vehicles/VehicleManager.h"

namespace content {

namespace {

using nlohmann::json;

// Must equal the play scene's build index, otherwise the vehicle report stays null there.
constexpr int kPlaySceneIndex = 1;

bool InPlayScene() {
  const engine::Scene* scene = engine::Engine::Get().scenes().activeScene();
  return scene && scene->buildIndex() == kPlaySceneIndex;
}

// The switch has no default, so compilers can warn when a new state is not handled; the last
// return covers a value outside the enum.
const char* EngineName(engine::EngineState state) {
  switch (state) {
    case engine::EngineState::Off: return "off";
    case engine::EngineState::Starting: return "starting";
    case engine::EngineState::Running: return "running";
  }
  return "off";
}

// Degrees about +y in (-180, 180], 0 facing -Z, as the course files give a yaw.
double Yaw(const engine::Transform& t) {
  // Both signs are flipped so that -Z gives 0. Facing -X, forward is (-1, 0, 0) and atan2(1, 0)
  // gives 90 degrees; facing +X gives -90.
  const glm::vec3 f = t.forward();
  return std::atan2(-f.x, -f.z) * 180.0 / 3.14159265358979;
}

// The scene is tested first because the menu scene has a VehicleManager too, with cars on show
// that must not be reported.
json VehicleReport() {
  if (!InPlayScene() || !game::VehicleManager::HasInstance()) return nullptr;
  game::VehicleManager& roster = *game::VehicleManager::Instance();
  game::Vehicle* selected = roster.SelectedVehicle();
  engine::VehicleController* car = roster.SelectedVehicleController();
  if (!selected || !car) return nullptr;
  const engine::Transform& t = car->transform();
  const glm::vec3 p = t.position();
  // The selected index counts from 0 and vehicle numbers from 1, hence the + 1.
  return {{"number", roster.SelectedIndex() + 1},
          {"name", selected->vehicleName},
          {"position", {p.x, p.y, p.z}},
          {"yaw", Yaw(t)},
          {"speed", car->speedKmh()},
          // As the HUD shows them: whole km/h either way, and "D", "N" or "R".
          {"speedKmh", game::ShownSpeedKmh(*car)},
          {"gear", game::GearName(*car)},
          // The automatic gearbox's own count: -1 reverse, 1..n forward.
          {"gearbox", car->gear()},
          // `engine` answers "is it on?" (starting counts); `engineState` tells the phase.
          {"engine", car->engineState() != engine::EngineState::Off},
          {"engineState", EngineName(car->engineState())},
          {"headlights", car->headLightsOn},
          {"steer", car->appliedSteer()},
          {"controls",
           {{"mobileControls", car->mobileControls},
            {"steeringWheelControl", car->steeringWheelControl},
            {"tiltSteering", car->tiltSteering}}}};
}

// The field of view is reported whenever a main camera exists; mode and view stay null until a rig
// supplies them.
json CameraReport() {
  engine::Camera* main = engine::Camera::main();
  if (!main) return nullptr;
  json report = {{"mode", nullptr}, {"fov", main->fieldOfView}, {"view", nullptr}};
  auto* follow = main->gameObject()->GetComponent<engine::CarCamera>();
  // A driving camera without a target does not count, and the menu rig is tried instead. That rig
  // sets only the mode, so view stays null.
  if (follow && follow->target()) {
    report["mode"] = engine::CarCameraViewName(follow->view());
    report["view"] = static_cast<int>(follow->view());
  } else if (game::CameraHandler::HasInstance()) {
    // The menu scene: the rig's mode, "MAINMENU" or "GARAGE".
    report["mode"] = game::CameraHandler::Instance()->camera;
  }
  return report;
}

}  // namespace

void RegisterVehicleSnapshot() {
  engine::StateRegistry& registry = engine::StateRegistry::Get();
  registry.Register("vehicle", VehicleReport);
  registry.Register("camera", CameraReport);
}

}  // namespace content
