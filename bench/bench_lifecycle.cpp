// The engine's frame passes (start, Update, LateUpdate, OnGUI) in a scene shaped like the play
// scene: a few hundred live behaviours among many that never wake, because their objects stay
// inactive (the courses not being played, the screens not showing).
//   BM_FrameWithDormantBehaviours/N - 200 live behaviours and N on inactive objects
// The frame should not grow with N.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace {

using namespace engine;

struct Ticker : Behaviour {
  int ticks = 0;
  void Update() override { ++ticks; }
  void LateUpdate() override { ++ticks; }
};

void BM_FrameWithDormantBehaviours(benchmark::State& state) {
  const int dormant = static_cast<int>(state.range(0));
  Engine::Reset();
  Engine::Get().scenes().Register(0, "lifecycle", [dormant](Scene&) {
    for (int i = 0; i < 200; ++i) GameObject::Create("live")->AddComponent<Ticker>();
    // Courses of 100 objects each under an inactive root, two levels deep.
    for (int c = 0; c < dormant / 100; ++c) {
      GameObject* course = GameObject::Create("course");
      course->SetActive(false);
      for (int i = 0; i < 100; ++i) {
        GameObject* group = GameObject::Create("group", &course->transform());
        GameObject::Create("part", &group->transform())->AddComponent<Ticker>();
      }
    }
  });
  Engine::Get().scenes().LoadScene(0);
  for (auto _ : state) Engine::Get().Frame(1.0f / 60.0f);
  Engine::Reset();
}
BENCHMARK(BM_FrameWithDormantBehaviours)->Arg(0)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
