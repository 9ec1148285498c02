// Showroom: the menu scene's hall and its five vehicles, looked at with an orbit camera. Hold
// the left mouse button and drag to circle the chosen vehicle (the pitch stops at its limits),
// turn the mouse wheel to zoom between 20 and 60 degrees; Escape quits.
//   sample_showroom [--car N] [--frames N] [--screenshot out.png]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "content/menu/Showroom.h"
#include "content/vehicles/VehicleScene.h"
#include "engine/backend/gl/GlRenderer.h"
#include "engine/backend/sdl/EventPump.h"
#include "engine/backend/sdl/Window.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/camera/OrbitView.h"
#include "game/camera/PinchZoom.h"
#include "game/vehicles/VehicleManager.h"

using namespace engine;

int main(int argc, char** argv) {
  int frames = -1, carNumber = 3;
  std::string screenshot;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--frames" && i + 1 < argc)
      frames = std::atoi(argv[++i]);
    else if (a == "--screenshot" && i + 1 < argc)
      screenshot = argv[++i];
    else if (a == "--car" && i + 1 < argc)
      carNumber = std::clamp(std::atoi(argv[++i]), 1, 5);
  }
  std::string error;
  WindowDef def;
  def.title = "Showroom";
  auto window = Window::Create(def, &error);
  if (!window) {
    std::fprintf(stderr, "showroom: %s\n", error.c_str());
    return 1;
  }
  {
    Engine& engine = Engine::Reset();
    auto& renderer = engine.InstallService<Renderer>(std::make_unique<gl::GlRenderer>(*window));
    engine.Service<InputSystem>().SetBackend(std::make_unique<EventPump>());
    engine.scenes().Register(0, "Showroom", [carNumber](Scene&) {
      content::menu::BuildShowroom();
      std::vector<content::VehiclePose> spots;
      for (const auto& mark : content::menu::ShowroomMarks()) spots.push_back({mark.position, mark.yaw});
      game::VehicleManager* roster = content::BuildVehicleRoster(false, spots);
      GameObject* eye = GameObject::Create("Orbit Camera");
      eye->tag = "MainCamera";
      auto* view = eye->AddComponent<Camera>();
      auto* orbit = eye->AddComponent<game::OrbitView>();
      orbit->target = &roster->vehicles[static_cast<size_t>(carNumber - 1)].vehcile->transform();
      orbit->distance = 7.0f;
      // Where the orbit would put it at these angles: a little above the car, in front of it.
      const glm::vec3 angles{-15.0f, 20.0f, 0.0f};
      eye->transform().SetEulerAngles(angles);
      eye->transform().SetPosition(orbit->target->position() +
                                   QuatFromEuler(angles) * glm::vec3(0, 0, orbit->distance));
      // The orbit's positive pitch looks down: from just above the floor to high over the roof.
      orbit->yMinLimit = 5.0f;
      orbit->yMaxLimit = 60.0f;
      auto* zoom = eye->AddComponent<game::Version3::PinchZoom>();
      zoom->targetCamera = view;
    });
    engine.scenes().LoadScene(0);
    for (int f = 0; !Device::Get().quitRequested() && (frames < 0 || f < frames); ++f) {
      if (Input::GetKeyDown(Key::Escape)) break;
      if (frames > 0 && f == frames - 1 && !screenshot.empty()) renderer.RequestScreenshot(screenshot);
      engine.Frame(1.0f / 60.0f);
    }
    Engine::Reset();  // the renderer goes while its GL context still exists
  }
  return 0;
}
