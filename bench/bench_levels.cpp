// Building the play scene's level world: the 96 courses with their lamps, the four category
// surroundings and the level manager, as every load of the play scene does; and one course
// alone (lamp placement included); and a frame of a level in play. The course files are read
// once beforehand.
#include <benchmark/benchmark.h>

#include "content/levels/CourseBuilder.h"
#include "content/levels/CourseCatalogue.h"
#include "content/levels/CourseKit.h"
#include "content/scenes/PlayHarness.h"
#include "content/scenes/PlayScene.h"
#include "content/settings/BuildSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/vehicle/VehicleController.h"

namespace {

void Fresh() {
  engine::Engine::Reset();
  engine::Engine::Get().scenes().Register(0, "bench", [](engine::Scene&) {});
  engine::Engine::Get().scenes().LoadScene(0);
  content::CourseCatalogue::Get().Courses();
  content::CourseKit::Get().Vehicles();
}

void BM_BuildLevelWorld(benchmark::State& state) {
  Fresh();
  for (auto _ : state) {
    engine::Engine::Get().scenes().Register(1, "play", [](engine::Scene&) { content::BuildLevelWorld(); });
    engine::Engine::Get().scenes().LoadScene(1);
  }
  engine::Engine::Reset();
}
BENCHMARK(BM_BuildLevelWorld)->Unit(benchmark::kMillisecond);

void BM_BuildOneCourse(benchmark::State& state) {
  Fresh();
  const content::Course& course = content::CourseCatalogue::Get().Level(static_cast<int>(state.range(0)));
  engine::GameObject* parent = engine::GameObject::Create("parent");
  for (auto _ : state) {
    content::BuiltCourse built =
        content::BuildCourse(course, &parent->transform(), content::CourseOptionsFor(course.category));
    engine::Object::Destroy(built.root);
    engine::Engine::Get().Frame(0.0f);
  }
  engine::Engine::Reset();
}
BENCHMARK(BM_BuildOneCourse)->Arg(1)->Arg(48)->Arg(96)->Unit(benchmark::kMillisecond);

// One headless frame of a level being played (physics with the course's colliders, the rules,
// the HUD, the driving controls and camera), the car standing with its engine running.
void BM_PlayFrame(benchmark::State& state) {
  content::SetCurrentBuildSettings({});
  content::HeadlessLevel run = content::StartHeadlessLevel(static_cast<int>(state.range(0)), 4);
  if (!run.started) {
    state.SkipWithError(run.problem.c_str());
    return;
  }
  run.controller->SetEngineRunning(true);
  for (int i = 0; i < 30; ++i) content::RunHeadlessFrame();
  for (auto _ : state) content::RunHeadlessFrame();
  engine::Engine::Reset();
}
BENCHMARK(BM_PlayFrame)->Arg(1)->Arg(96)->Unit(benchmark::kMicrosecond);

}  // namespace
