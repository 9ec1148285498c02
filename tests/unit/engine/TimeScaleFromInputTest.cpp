#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/System.h"
#include "engine/time/Time.h"

#include "EngineTestFixture.h"

namespace {

// Stands for a pause or resume button: input that sets the time scale during BeginFrame.
struct ScaleButton : engine::System {
  engine::Phase phase() const override { return engine::Phase::Input; }
  void BeginFrame() override {
    if (press) engine::Time::SetTimeScale(*press);
    press.reset();
  }
  std::optional<float> press;
};

// The same press read by a behaviour from the frame's keys, before the physics steps.
struct ScaleKey : engine::Behaviour {
  void PrePhysicsUpdate() override {
    if (press) engine::Time::SetTimeScale(*press);
    press.reset();
  }
  std::optional<float> press;
};

struct PhysicsProbe : engine::System {
  void Physics(float dt) override { steps.push_back(dt); }
  std::vector<float> steps;
};

class TimeScaleFromInput : public BareEngineTest {};

TEST_F(TimeScaleFromInput, HoldsForTheRestOfTheFrameItWasSetIn) {
  engine::Engine& e = engine::Engine::Get();
  auto& button = e.Service<ScaleButton>();
  auto& probe = e.Service<PhysicsProbe>();
  constexpr float dt = 1 / 60.0f;

  e.Frame(dt);
  button.press = 0.0f;  // paused by this frame's input: no physics step, no game time
  e.Frame(dt);
  e.Frame(dt);
  EXPECT_EQ(engine::Time::time(), dt);
  button.press = 1.0f;  // resumed: this frame moves again
  e.Frame(dt);
  EXPECT_EQ(probe.steps, (std::vector<float>{dt, 0.0f, 0.0f, dt}));
  EXPECT_FLOAT_EQ(static_cast<float>(engine::Time::time()), 2 * dt);
  EXPECT_EQ(engine::Time::deltaTime(), dt);
}

TEST_F(TimeScaleFromInput, SetBeforeThePhysicsHoldsForTheRestOfThatFrame) {
  LoadEmptyScene();
  engine::Engine& e = engine::Engine::Get();
  auto* key = engine::GameObject::Create("Keys")->AddComponent<ScaleKey>();
  auto& probe = e.Service<PhysicsProbe>();
  constexpr float dt = 1 / 60.0f;

  e.Frame(dt);
  key->press = 0.0f;
  e.Frame(dt);
  key->press = 1.0f;
  e.Frame(dt);
  EXPECT_EQ(probe.steps, (std::vector<float>{dt, 0.0f, dt}));
  EXPECT_FLOAT_EQ(static_cast<float>(engine::Time::time()), 2 * dt);
}

}  // namespace
