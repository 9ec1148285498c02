// One frame of a scene of 10,000 objects, each with a behaviour; every tenth object also has
// a pending delayed call and a running tween.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenRunner.h"

namespace {

struct Spinner : engine::Behaviour {
  float angle = 0.0f;
  void Update() override { angle += 1.0f; }
  void Tick() { Invoke(&Spinner::Tick, 0.5f); }
};

void BM_FrameOf10kBehaviours(benchmark::State& state) {
  engine::Engine::Reset();
  auto& scenes = engine::Engine::Get().scenes();
  scenes.Register(0, "bench", [](engine::Scene&) {
    for (int i = 0; i < 10000; ++i) {
      auto* go = engine::GameObject::Create("object");
      auto* s = go->AddComponent<Spinner>();
      if (i % 10 == 0) {
        s->Invoke(&Spinner::Tick, 0.5f);
        engine::Tweens::Move(go, {100.0f, 0.0f, 0.0f}, 1e6f);
      }
    }
  });
  scenes.LoadScene(0);
  for (auto _ : state) engine::Engine::Get().Frame(1.0f / 60.0f);
  engine::Engine::Reset();
}
BENCHMARK(BM_FrameOf10kBehaviours)->Unit(benchmark::kMicrosecond);

}  // namespace
