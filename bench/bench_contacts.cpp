// Contact dispatch: the physics phase telling behaviours that contacts began and ended.
// 200 crates, each with a rigid body and a behaviour that counts its contacts, are dropped into
// the ground and lifted clear on alternate frames, so every frame brings 200 begins or 200 ends.
//   BM_ContactDispatch/200  - the whole physics phase (two steps, pose sync, dispatch)
//   BM_ContactDispatch/0    - the same crates moved the same way, none of them touching, for
//                             the share of the phase that the contacts cost
// Counter `events`: contact callbacks delivered a frame (each contact reaches both sides).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Collision.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace {

using namespace engine;

long gEvents = 0;

struct ContactCounter : Behaviour {
  void OnCollisionEnter(const Collision&) override { ++gEvents; }
  void OnCollisionExit(const Collision&) override { ++gEvents; }
};

constexpr int kCrates = 200;

glm::vec3 CrateAt(int i, bool down, bool touching) {
  // In a grid 3 m apart; down, a crate sinks 5 cm into the ground (or floats 2 m over it).
  const float y = down && touching ? 0.45f : 3.0f + (down ? 0.0f : 2.0f);
  return {3.0f * static_cast<float>(i % 20 - 10), y, 3.0f * static_cast<float>(i / 20 - 5)};
}

void BM_ContactDispatch(benchmark::State& state) {
  const bool touching = state.range(0) > 0;
  Engine::Reset();
  Engine::Get().scenes().Register(0, "contacts", [](Scene&) {
    GameObject* ground = GameObject::Create("ground");
    ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<BoxCollider>()->SetSize({100.0f, 1.0f, 100.0f});
    ground->AddComponent<ContactCounter>();
    for (int i = 0; i < kCrates; ++i) {
      GameObject* crate = GameObject::Create("crate");
      crate->AddComponent<BoxCollider>();
      crate->AddComponent<Rigidbody>()->SetMass(20.0f);
      crate->AddComponent<ContactCounter>();
    }
  });
  Engine::Get().scenes().LoadScene(0);
  std::vector<GameObject*> crates;
  for (GameObject* go : Engine::Get().scenes().activeScene()->RootObjects())
    if (go->name == "crate") crates.push_back(go);
  PhysicsSystem& physics = PhysicsSystem::Get();
  bool down = false;
  auto place = [&] {
    down = !down;
    for (size_t i = 0; i < crates.size(); ++i) {
      crates[i]->transform().SetPosition(CrateAt(static_cast<int>(i), down, touching));
      crates[i]->GetComponent<Rigidbody>()->SetVelocity(glm::vec3(0.0f));
    }
  };
  for (int i = 0; i < 4; ++i) {
    place();
    physics.Physics(1.0f / 60.0f);
  }
  gEvents = 0;
  for (auto _ : state) {
    place();
    physics.Physics(1.0f / 60.0f);
  }
  state.counters["events"] = static_cast<double>(gEvents) / static_cast<double>(state.iterations());
  Engine::Reset();
}
BENCHMARK(BM_ContactDispatch)->Arg(kCrates)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
