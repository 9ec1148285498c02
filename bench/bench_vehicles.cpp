// The vehicles' share of loading the play scene and of each frame of a drive.
//   BM_VehicleBodyShape  - the geometry of one body from its design (arg: vehicle number 1..5)
//   BM_BuildRoster       - the five drivable vehicles, their paints, swatches and wheel pictures,
//                          and the roster: what the play scene spends on vehicles when it loads
//   BM_DrivingFrame      - one 60 Hz frame of the test yard with a car driving under the
//                          driving camera, the on-screen controls and the minimap (headless)
#include <benchmark/benchmark.h>

#include "content/vehicles/DriveTestCourse.h"
#include "content/vehicles/VehicleBodyShape.h"
#include "content/vehicles/VehicleScene.h"
#include "content/vehicles/VehicleDesign.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/core/GameManager.h"
#include "game/vehicles/VehicleManager.h"

namespace {

void BM_VehicleBodyShape(benchmark::State& state) {
  const std::vector<content::VehicleDesign> designs = content::LoadVehicleDesigns();
  const content::VehicleDesign& design = designs[static_cast<size_t>(state.range(0) - 1)];
  for (auto _ : state) {
    content::VehicleBodyShape shape = content::MakeVehicleBodyShape(design);
    benchmark::DoNotOptimize(shape.paint.vertices.data());
  }
}
BENCHMARK(BM_VehicleBodyShape)->DenseRange(1, 5)->Unit(benchmark::kMicrosecond);

void BM_BuildRoster(benchmark::State& state) {
  engine::Engine::Reset();
  engine::Engine::Get().scenes().Register(0, "empty", [](engine::Scene&) {});
  engine::Engine::Get().scenes().LoadScene(0);
  for (auto _ : state) {
    game::VehicleManager* roster = content::BuildVehicleRoster(true);
    benchmark::DoNotOptimize(roster);
    state.PauseTiming();
    engine::Engine::Get().scenes().LoadScene(0);
    state.ResumeTiming();
  }
  engine::Engine::Reset();
}
BENCHMARK(BM_BuildRoster)->Unit(benchmark::kMillisecond);

void BM_DrivingFrame(benchmark::State& state) {
  engine::Engine::Reset();
  engine::Engine::Get().scenes().Register(1, "yard", [](engine::Scene&) {
    content::BuildDriveTestCourse();
    engine::GameObject* cameraObject = engine::GameObject::Create("RCCMainCamera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>()->isGameStarted = true;
    content::BuildDrivingSet(camera, content::BuildVehicleRoster(true));
  });
  engine::Engine::Get().scenes().LoadScene(1);
  engine::Engine& engine = engine::Engine::Get();
  game::VehicleManager::Instance()->StartEngine();
  for (int i = 0; i < 90; ++i) engine.Frame(1.0f / 60.0f);
  engine::Input::Service().KeyChange(engine::Key::Up, true);
  int frames = 0;
  for (auto _ : state) {
    engine.Frame(1.0f / 60.0f);
    // Back to the start before the car reaches the yard's far wall.
    if (++frames % 240 == 0) {
      state.PauseTiming();
      game::VehicleManager::Instance()->SelectedVehicle()->vehcile->transform().SetPosition({0.0f, 0.0f, 0.0f});
      state.ResumeTiming();
    }
  }
  engine::Engine::Reset();
}
BENCHMARK(BM_DrivingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
