// Vehicles: the five cars of the game on a test yard, then one of them driven with the
// keyboard through the driving camera's views, with the on-screen controls and the minimap.
//   sample_vehicles [--out DIR] [--car N] [--controls 1|2|3]
// Saves DIR/showroom.png (the five cars side by side), DIR/car-N-view-V.png for the views
// 0, 2, 3 and 4 while driving, and DIR/car-N-reverse.png backing up. DIR defaults to
// test-artifacts/vehicles.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <SDL.h>

#include "content/vehicles/DriveTestCourse.h"
#include "content/vehicles/VehicleScene.h"
#include "engine/backend/gl/GlRenderer.h"
#include "engine/backend/sdl/Window.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/vehicle/CameraSwitcher.h"
#include "engine/vehicle/CarCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/core/GameManager.h"
#include "game/core/PreferenceManager.h"
#include "game/core/ReferenceManager.h"
#include "game/vehicles/VehicleManager.h"

using game::GameManager;
using game::PreferenceManager;
using game::ReferenceManager;
using game::VehicleManager;

using namespace engine;

namespace {

// Called by both scene builders, since each scene needs its own light and view. The camera belongs
// to the scene being built, so the returned pointer must not be used once another scene has
// replaced it. The tag marks it as the main camera, through which main later finds the
// CameraSwitcher.
Camera* SunAndCamera() {
  RenderSettings::Get().skybox = Material::Sky(SkyParams::Day(), "DaySky");
  GameObject* sun = GameObject::Create("Sun");
  auto* light = sun->AddComponent<Light>(LightType::Directional);
  light->intensity = 1.1f;
  light->shadows = true;
  sun->transform().SetEulerAngles({-50.0f, 35.0f, 0.0f});
  GameObject* camera = GameObject::Create("Main Camera");
  camera->tag = "MainCamera";
  auto* view = camera->AddComponent<Camera>();
  view->fieldOfView = 50.0f;
  return view;
}

// Empties the window's event queue and returns false if a quit request was in it. Key events are
// dropped here, so the drive is steered only by the KeyChange calls in main.
bool Pump() {
  SDL_Event e;
  bool running = true;
  while (SDL_PollEvent(&e))
    if (e.type == SDL_QUIT) running = false;
  return running;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out = "test-artifacts/vehicles";
  int car = 2, controls = 1;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--out" && i + 1 < argc)
      out = argv[++i];
    else if (a == "--car" && i + 1 < argc)
      car = std::atoi(argv[++i]);
    else if (a == "--controls" && i + 1 < argc)
      controls = std::atoi(argv[++i]);
  }
  // Creates missing parent folders too and accepts a folder that already exists; this overload
  // throws if it fails.
  std::filesystem::create_directories(out);
  std::string error;
  WindowDef def;
  def.title = "Vehicles";
  auto window = Window::Create(def, &error);
  if (!window) {
    std::fprintf(stderr, "vehicles: %s\n", error.c_str());
    return 1;
  }
  {
    Engine& engine = Engine::Reset();
    auto& renderer = engine.InstallService<Renderer>(std::make_unique<gl::GlRenderer>(*window));
    // Runs n steps of a sixtieth of a second, whatever the real time taken, so 90 frames are 1.5 s
    // of driving. A named shot is requested just before the batch's last frame; a quit request
    // ends the batch early, and then that shot is not taken.
    auto frames = [&](int n, const std::string& shot = {}) {
      for (int f = 0; f < n && Pump(); ++f) {
        if (f == n - 1 && !shot.empty()) renderer.RequestScreenshot(out + "/" + shot);
        engine.Frame(1.0f / 60.0f);
      }
    };

    // The showroom: all five on show, side by side.
    Camera* showCamera = nullptr;
    engine.scenes().Register(0, "Showroom", [&](Scene&) {
      showCamera = SunAndCamera();
      content::BuildDriveTestCourse();
      std::vector<content::VehiclePose> spots;
      // The cars stand 3.2 apart and centred on x = 0: -6.4, -3.2, 0, 3.2 and 6.4, all turned by
      // the same 150 degrees.
      for (int i = 0; i < 5; ++i) spots.push_back({{-6.4f + 3.2f * i, 0.0f, -4.0f}, 150.0f});
      content::BuildVehicleRoster(false, spots);
    });
    engine.scenes().LoadScene(0);
    // showCamera is set by the scene's builder, so it can be placed only after the load.
    showCamera->transform().SetPosition({0.0f, 4.2f, 8.5f});
    showCamera->transform().LookAt({0.0f, 0.5f, -4.0f});
    frames(3, "showroom.png");

    // One car on the yard, driven.
    PreferenceManager::SetVehicleSelected(car);
    // These choices are stored before the Drive scene loads, so that whatever reads them while it
    // is built finds this run's values.
    PreferenceManager::SetVehicleControls(controls);
    PreferenceManager::SetCameraAngle(0);
    engine.scenes().Register(1, "Drive", [&](Scene&) {
      Camera* camera = SunAndCamera();
      content::BuildDriveTestCourse();
      GameObject::Create("GameManager")->AddComponent<GameManager>()->isGameStarted = true;
      VehicleManager* roster = content::BuildVehicleRoster(true);
      // The driving set is built from the camera and the roster, so it comes after both; its two
      // canvases are then handed to the ReferenceManager.
      content::DrivingSet set = content::BuildDrivingSet(camera, roster);
      auto* refs = GameObject::Create("ReferenceManager")->AddComponent<ReferenceManager>();
      refs->rccCanvas = set.rccCanvas;
      refs->miniMapanvas = set.miniMapCanvas;
    });
    engine.scenes().LoadScene(1);
    frames(2);
    VehicleManager& roster = *VehicleManager::Instance();
    roster.SetVehicleControls();
    roster.StartEngine();
    frames(90);
    InputSystem& input = engine.Service<InputSystem>();
    CameraSwitcher* switcher = Camera::main()->gameObject()->GetComponent<CameraSwitcher>();
    const std::string prefix = "car-" + std::to_string(car);
    // The key stays down until the matching false, so the throttle is held for 150 + 3 × 40 = 270
    // frames, or 4.5 s, through all four views.
    input.KeyChange(Key::Up, true);
    frames(150, prefix + "-view-0.png");
    // ChangeCamera takes no view number: it only steps onwards. These numbers just name the files,
    // so they must follow the switcher's own order, which goes from 0 to 2.
    for (int view : {2, 3, 4}) {
      switcher->ChangeCamera();
      frames(40, prefix + "-view-" + std::to_string(view) + ".png");
    }
    switcher->ChangeCamera();
    input.KeyChange(Key::Up, false);
    // Down first brakes the moving car and only backs it up once it stands still, so the 240
    // frames (4 s) have to cover both.
    input.KeyChange(Key::Down, true);
    frames(240, prefix + "-reverse.png");
    input.KeyChange(Key::Down, false);
    frames(2);
    // The car is read before the reset, while its scene still exists.
    VehicleController* driven = roster.SelectedVehicleController();
    const glm::vec3 p = driven->transform().position();
    std::printf("car %d at (%.2f, %.2f, %.2f), %.1f km/h, gear %d\n", car, p.x, p.y, p.z, driven->speedKmh(),
                driven->gear());
    Engine::Reset();  // the renderer goes while its GL context still exists
  }
  return 0;
}
