// The frame passes walk only the behaviours that woke and started, yet keep the order in which
// behaviours were added, whenever each of them woke or started.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

std::vector<std::string> gLog;

struct Logger : Behaviour {
  std::string id;
  GameObject* wakeOnStart = nullptr;  // activated from this behaviour's Start
  explicit Logger(std::string i) : id(std::move(i)) {}
  void Start() override {
    gLog.push_back(id + ".Start");
    if (wakeOnStart) wakeOnStart->SetActive(true);
  }
  void Update() override { gLog.push_back(id + ".Update"); }
  void LateUpdate() override { gLog.push_back(id + ".LateUpdate"); }
};

class BehaviourOrderTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gLog.clear();
  }
  static Logger* Add(const std::string& id, bool active) {
    GameObject* go = GameObject::Create(id);
    if (!active) go->SetActive(false);
    return go->AddComponent<Logger>(id);
  }
};

TEST_F(BehaviourOrderTest, ABehaviourThatStartsLateStillUpdatesInTheOrderItWasAdded) {
  Logger* first = Add("first", false);
  Add("second", true);
  Add("third", false);
  Frame();
  gLog.clear();
  first->gameObject()->SetActive(true);
  Frame();
  EXPECT_EQ(gLog, (std::vector<std::string>{"first.Start", "first.Update", "second.Update", "first.LateUpdate",
                                            "second.LateUpdate"}));
}

TEST_F(BehaviourOrderTest, StartsInOnePassFollowTheOrderTheBehavioursWereAdded) {
  Logger* a = Add("a", false);
  Logger* b = Add("b", false);
  Logger* c = Add("c", false);
  // Woken in reverse order within one frame; they start in the order they were added.
  c->gameObject()->SetActive(true);
  b->gameObject()->SetActive(true);
  a->gameObject()->SetActive(true);
  Frame();
  EXPECT_EQ(gLog, (std::vector<std::string>{"a.Start", "b.Start", "c.Start", "a.Update", "b.Update", "c.Update",
                                            "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"}));
}

TEST_F(BehaviourOrderTest, AnOlderBehaviourWokenByAStartStartsInTheNextPassBeforeItsFirstUpdate) {
  Logger* older = Add("older", false);
  Logger* waker = Add("waker", true);
  waker->wakeOnStart = older->gameObject();
  Frame();
  // The pass after physics picks the woken behaviour up, still ahead of the Update pass.
  EXPECT_EQ(gLog, (std::vector<std::string>{"waker.Start", "older.Start", "older.Update", "waker.Update",
                                            "older.LateUpdate", "waker.LateUpdate"}));
}

TEST_F(BehaviourOrderTest, DestroyedAndDeactivatedBehavioursLeaveThePasses) {
  Logger* a = Add("a", true);
  Logger* b = Add("b", true);
  Add("c", true);
  Frame();
  gLog.clear();
  Object::Destroy(a->gameObject());
  b->gameObject()->SetActive(false);
  Frame();
  EXPECT_EQ(gLog, (std::vector<std::string>{"c.Update", "c.LateUpdate"}));
  gLog.clear();
  b->gameObject()->SetActive(true);
  Frame();
  EXPECT_EQ(gLog, (std::vector<std::string>{"b.Update", "c.Update", "b.LateUpdate", "c.LateUpdate"}));
}

// A behaviour that woke and then went quiet before its Start waits through frames in which
// nothing changes, and still starts in the frame after whichever change lets it.
TEST_F(BehaviourOrderTest, AWaitingBehaviourStartsAfterAnyChangeThatLetsIt) {
  Logger* disabled = Add("disabled", true);
  disabled->SetEnabled(false);
  Logger* parked = Add("parked", true);
  GameObject* off = GameObject::Create("off");
  off->SetActive(false);
  parked->transform().SetParent(&off->transform(), false);
  Frame();
  Frame();
  EXPECT_TRUE(gLog.empty());
  disabled->SetEnabled(true);
  Frame();
  EXPECT_EQ(gLog, (std::vector<std::string>{"disabled.Start", "disabled.Update", "disabled.LateUpdate"}));
  gLog.clear();
  Frame();
  gLog.clear();
  parked->transform().SetParent(nullptr, false);
  Frame();
  EXPECT_EQ(gLog, (std::vector<std::string>{"parked.Start", "disabled.Update", "parked.Update", "disabled.LateUpdate",
                                            "parked.LateUpdate"}));
}

// Passes skip a behaviour whose class leaves that pass's method alone; each class is judged on
// its own, a subclass that adds a method included.
struct OnlyUpdates : Behaviour {
  std::string id;
  explicit OnlyUpdates(std::string i) : id(std::move(i)) {}
  void Update() override { gLog.push_back(id + ".Update"); }
};
struct AlsoLate : OnlyUpdates {
  using OnlyUpdates::OnlyUpdates;
  void LateUpdate() override { gLog.push_back(id + ".LateUpdate"); }
};
struct OnlyGui : Behaviour {
  void OnGUI() override { gLog.push_back("gui.OnGUI"); }
};

TEST_F(BehaviourOrderTest, EachPassStillCallsEveryBehaviourThatHasSomethingToDoInIt) {
  GameObject::Create("u")->AddComponent<OnlyUpdates>("u");
  GameObject::Create("l")->AddComponent<AlsoLate>("l");
  GameObject::Create("g")->AddComponent<OnlyGui>();
  for (int frame = 0; frame < 3; ++frame) {
    gLog.clear();
    Frame();
    EXPECT_EQ(gLog, (std::vector<std::string>{"u.Update", "l.Update", "l.LateUpdate", "gui.OnGUI"})) << frame;
  }
}

}  // namespace
