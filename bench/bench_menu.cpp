// The menu scene without a window: building it (showroom, five vehicles, camera rig and every
// screen), one frame of the tour behind the main menu, and one frame in the garage with the
// orbit running and a finger dragging.
#include <benchmark/benchmark.h>

#include "content/GameContent.h"
#include "content/settings/BuildSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "game/camera/CameraHandler.h"

namespace {

void StartMenu() {
  engine::Engine::Reset();
  content::SetCurrentBuildSettings(content::BuildSettings{});
  content::RegisterGameScenes();
  engine::Engine::Get().scenes().LoadScene(0);
  engine::Engine::Get().Frame(1 / 60.0f);  // every Start, the screens created
}

void BM_MenuSceneLoad(benchmark::State& state) {
  for (auto _ : state) StartMenu();
  engine::Engine::Reset();
}
BENCHMARK(BM_MenuSceneLoad)->Unit(benchmark::kMillisecond);

void BM_MenuTourFrame(benchmark::State& state) {
  StartMenu();
  for (int i = 0; i < 240; ++i) engine::Engine::Get().Frame(1 / 60.0f);  // past the splash, on the tour
  for (auto _ : state) engine::Engine::Get().Frame(1 / 60.0f);
  engine::Engine::Reset();
}
BENCHMARK(BM_MenuTourFrame)->Unit(benchmark::kMicrosecond);

void BM_GarageDragFrame(benchmark::State& state) {
  StartMenu();
  game::CameraHandler::Instance()->MoveTowardsVehicle();
  for (int i = 0; i < 60; ++i) engine::Engine::Get().Frame(1 / 60.0f);
  engine::InputSystem& in = engine::Input::Service();
  in.FingerDown(1, {600, 400});
  float x = 600.0f;
  for (auto _ : state) {
    x = x > 900.0f ? 600.0f : x + 3.0f;
    in.FingerMove(1, {x, 400});
    engine::Engine::Get().Frame(1 / 60.0f);
  }
  engine::Engine::Reset();
}
BENCHMARK(BM_GarageDragFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
