// The frame's order: services by phase whatever order they came in (in the order they came in
// within a phase), and the behaviours' passes between the services' hooks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include "EngineTestFixture.h"

namespace engine {
namespace {

std::vector<std::string> gLog;

struct Probe : System {
  Probe(std::string n, Phase p) : name(std::move(n)), at(p) {}
  Phase phase() const override { return at; }
  void BeginFrame() override { gLog.push_back(name + ".BeginFrame"); }
  void Physics(float) override { gLog.push_back(name + ".Physics"); }
  void Render() override { gLog.push_back(name + ".Render"); }
  std::string name;
  Phase at;
};
// Distinct types: the engine keeps one service per type.
struct Late : Probe {
  Late() : Probe("late", Phase::Render) {}
};
struct Early : Probe {
  Early() : Probe("early", Phase::Input) {}
};
struct InputB : Probe {
  InputB() : Probe("inputB", Phase::Input) {}
};

struct Driver : Behaviour {
  void PrePhysicsUpdate() override { gLog.push_back("driver.PrePhysicsUpdate"); }
  void Update() override { gLog.push_back("driver.Update"); }
  void OnGUI() override { gLog.push_back("driver.OnGUI"); }
};

class FrameOrder : public EngineTest {};

TEST_F(FrameOrder, ServicesRunByPhaseAndBehavioursBetweenTheirHooks) {
  Engine& e = Engine::Get();
  e.Frame(1 / 60.0f);
  e.Service<Late>();
  e.Service<Early>();
  e.Service<InputB>();
  GameObject::Create("driver")->AddComponent<Driver>();
  e.Frame(1 / 60.0f);  // the driver starts

  gLog.clear();
  e.Frame(1 / 60.0f);
  EXPECT_EQ(gLog, (std::vector<std::string>{"early.BeginFrame", "inputB.BeginFrame", "late.BeginFrame",
                                            "driver.PrePhysicsUpdate", "early.Physics", "inputB.Physics",
                                            "late.Physics", "driver.Update", "early.Render", "inputB.Render",
                                            "late.Render", "driver.OnGUI"}));

  // A service installed over one of its phase goes to the end of that phase.
  e.InstallService(std::make_unique<Early>());
  gLog.clear();
  e.Frame(1 / 60.0f);
  ASSERT_GE(gLog.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(gLog.begin(), gLog.begin() + 3),
            (std::vector<std::string>{"inputB.BeginFrame", "early.BeginFrame", "late.BeginFrame"}));
}

// Lookups by type keep their answer between calls: a service installed over another, one that
// comes after a lookup found none, and a new engine must all be seen at once.
TEST(ServiceLookup, SeesEveryServiceThatCameOrWentSinceTheLastLookup) {
  Engine& e = Engine::Reset();
  EXPECT_EQ(e.FindService<Early>(), nullptr);
  Early& first = e.InstallService(std::make_unique<Early>());
  EXPECT_EQ(e.FindService<Early>(), &first);
  EXPECT_EQ(&e.Service<Early>(), &first);
  Early& second = e.InstallService(std::make_unique<Early>());
  EXPECT_EQ(e.FindService<Early>(), &second);
  Engine& fresh = Engine::Reset();
  EXPECT_EQ(fresh.FindService<Early>(), nullptr);
  EXPECT_NE(&fresh.Service<Early>(), nullptr);
  Engine::Reset();
}

}  // namespace
}  // namespace engine
