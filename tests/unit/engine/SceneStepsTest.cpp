// A scene built in steps: one step a frame in a background load, the old scene carrying on
// until the switch, the new scene's objects waking as one batch, and services that prepare
// the loaded scene holding its loading back until they are ready.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "EngineTestFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

std::vector<std::string> gLog;

struct Recorder : Behaviour {
  std::string id;
  explicit Recorder(std::string i) : id(std::move(i)) {}
  void Awake() override { gLog.push_back(id + ".Awake"); }
  void Start() override { gLog.push_back(id + ".Start"); }
  void Update() override { gLog.push_back(id + ".Update"); }
};

// A scene of three steps after the builder's own call; each step's object finds the ones
// made before it, as a builder at once would.
void ThreeSteps(Scene&, SceneSteps& steps) {
  GameObject::Create("s0")->AddComponent<Recorder>("s0");
  for (int i = 1; i <= 3; ++i)
    steps.Add([i] {
      ASSERT_NE(GameObject::Find("s" + std::to_string(i - 1)), nullptr) << "a step sees what the steps before made";
      GameObject::Create("s" + std::to_string(i))->AddComponent<Recorder>("s" + std::to_string(i));
    });
}

// A service that prepares loaded scenes, ready after the fractions it is given.
struct Preparer : System {
  std::vector<float> answers;
  size_t asked = 0;
  bool preparesLoadedScenes() const override { return true; }
  float PrepareLoadedScene(const Scene&) override {
    const float a = asked < answers.size() ? answers[asked] : answers.back();
    ++asked;
    return a;
  }
};

class SceneStepsTest : public BareEngineTest {
 protected:
  void SetUp() override {
    BareEngineTest::SetUp();
    gLog.clear();
    scenes().Register(0, "old", [](Scene&) { GameObject::Create("old")->AddComponent<Recorder>("old"); });
    scenes().Register(1, "stepped", ThreeSteps);
    scenes().LoadScene(0);
    Frame();
    gLog.clear();
  }
  static SceneManager& scenes() { return Engine::Get().scenes(); }
  static bool LogHas(const std::string& entry) { return std::find(gLog.begin(), gLog.end(), entry) != gLog.end(); }
};

TEST_F(SceneStepsTest, ABackgroundLoadBuildsAStepAFrameWhileTheOldSceneCarriesOnThenWakesAllAtOnce) {
  auto op = scenes().LoadSceneAsync(1);
  float last = op->progress;
  // The builder's call and three steps: four frames, the switch at the end of the fourth.
  for (int frame = 1; frame <= 3; ++frame) {
    gLog.clear();
    Frame();
    SCOPED_TRACE(frame);
    EXPECT_FALSE(op->isDone);
    EXPECT_GT(op->progress, last) << "the bar moves every frame";
    EXPECT_LT(op->progress, 0.9f);
    last = op->progress;
    EXPECT_EQ(scenes().activeScene()->buildIndex(), 0) << "the old scene stays active while the new one builds";
    EXPECT_NE(GameObject::Find("old"), nullptr);
    EXPECT_EQ(GameObject::Find("s0"), nullptr) << "the new scene's objects are not found before the switch";
    EXPECT_EQ(gLog, std::vector<std::string>{"old.Update"}) << "nothing new wakes before the switch";
  }
  gLog.clear();
  Frame();
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_EQ(scenes().activeScene()->buildIndex(), 1);
  EXPECT_EQ(GameObject::Find("old"), nullptr);
  const std::vector<std::string> expected{"s0.Awake", "s1.Awake", "s2.Awake",  "s3.Awake",  "s0.Start",  "s1.Start",
                                          "s2.Start", "s3.Start", "s0.Update", "s1.Update", "s2.Update", "s3.Update"};
  EXPECT_EQ(gLog, expected) << "every Awake, then every Start, as in a load at once";
}

TEST_F(SceneStepsTest, ALoadAtOnceRunsEveryStepInOneGo) {
  scenes().LoadScene(1);
  EXPECT_EQ(scenes().activeScene()->objectCount(), 4u);
  const std::vector<std::string> expected{"s0.Awake", "s1.Awake", "s2.Awake", "s3.Awake",
                                          "s0.Start", "s1.Start", "s2.Start", "s3.Start"};
  EXPECT_EQ(gLog, expected);
}

TEST_F(SceneStepsTest, ANewerRequestDropsAHalfBuiltSceneWhoseObjectsNeverWoke) {
  auto first = scenes().LoadSceneAsync(1);
  Frame();
  Frame();
  ASSERT_GT(first->progress, 0.0f);
  auto second = scenes().LoadSceneAsync(0);
  EXPECT_FLOAT_EQ(first->progress, 0.0f) << "the replaced load falls back to 0";
  Frame();
  EXPECT_TRUE(second->isDone);
  EXPECT_FALSE(first->isDone);
  EXPECT_EQ(scenes().activeScene()->buildIndex(), 0);
  for (const char* never : {"s0.Awake", "s1.Awake", "s0.Start"}) EXPECT_FALSE(LogHas(never)) << never;
}

TEST_F(SceneStepsTest, ANewerRequestWhileTheSceneIsPreparedLeavesTheOlderLoadUndone) {
  Engine::Get().Service<Preparer>().answers = {0.0f};
  auto first = scenes().LoadSceneAsync(1);
  for (int i = 0; i < 5; ++i) Frame();  // switched in at the fourth, preparing since
  ASSERT_TRUE(scenes().preparingScene());
  auto second = scenes().LoadSceneAsync(0);
  EXPECT_FALSE(scenes().preparingScene());
  EXPECT_FLOAT_EQ(first->progress, 0.0f);
  Engine::Get().Service<Preparer>().answers = {1.0f};
  Frame();
  EXPECT_TRUE(second->isDone);
  EXPECT_FALSE(first->isDone) << "the replaced load never reports done";
  EXPECT_EQ(scenes().activeScene()->buildIndex(), 0);
}

TEST_F(SceneStepsTest, AServiceThatPreparesTheSceneHoldsTheLoadUntilItIsReady) {
  struct Case {
    std::vector<float> answers;
    int framesAfterSwitch;  // frames from the switch to done
  };
  const Case cases[] = {
      {{1.0f}, 0},              // ready at once: done in the frame of the switch
      {{0.0f, 0.5f, 1.0f}, 2},  // two slices of preparation
      {{0.0f, 0.25f, 0.75f, 1.0f}, 3},
      {{0.0f}, 240},  // never ready: the load gives up waiting after 240 frames
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.framesAfterSwitch);
    SetUp();
    auto& preparer = Engine::Get().Service<Preparer>();
    preparer.answers = c.answers;
    auto op = scenes().LoadSceneAsync(1);
    for (int i = 0; i < 4; ++i) Frame();  // four steps, the switch in the last
    EXPECT_EQ(scenes().activeScene()->buildIndex(), 1);
    EXPECT_EQ(preparer.asked, 1u) << "asked first as the scene switches in";
    float last = op->progress;
    for (int i = 0; i < c.framesAfterSwitch; ++i) {
      EXPECT_FALSE(op->isDone) << "frame " << i;
      EXPECT_TRUE(scenes().preparingScene());
      EXPECT_LE(op->progress, 0.9f);
      EXPECT_GE(op->progress, last) << "frame " << i;
      last = op->progress;
      Frame();
    }
    EXPECT_TRUE(op->isDone);
    EXPECT_FALSE(scenes().preparingScene());
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
  }
}

TEST_F(SceneStepsTest, TheBuildFillsTwoThirdsOfTheBarWhenAServicePreparesAndAllOfItOtherwise) {
  for (bool preparing : {false, true}) {
    SCOPED_TRACE(preparing);
    SetUp();
    if (preparing) Engine::Get().Service<Preparer>().answers = {0.0f, 0.5f, 1.0f};
    auto op = scenes().LoadSceneAsync(1);
    for (int i = 0; i < 3; ++i) Frame();
    // Three of the four steps: the builder's call and two of its three.
    EXPECT_NEAR(op->progress, 0.9f * (preparing ? 2.0f / 3.0f : 1.0f) * 3.0f / 4.0f, 1e-5f);
    if (!preparing) continue;
    Frame();  // the last step and the switch
    EXPECT_NEAR(op->progress, 0.9f * 2.0f / 3.0f, 1e-5f);
    Frame();  // half prepared
    EXPECT_NEAR(op->progress, 0.9f * (2.0f / 3.0f + 0.5f / 3.0f), 1e-5f);
  }
}

}  // namespace

// A builder with work its first frame does without: "a" before the late steps, "b" after.
void WithLateSteps(Scene&, SceneSteps& steps) {
  GameObject::Create("a")->AddComponent<Recorder>("a");
  for (const char* late : {"late1", "late2"})
    steps.AddAfterShown([late] { GameObject::Create(late)->AddComponent<Recorder>(late); });
  GameObject::Create("b")->AddComponent<Recorder>("b");
}

TEST_F(SceneStepsTest, AStartUpLoadShownFirstBuildsTheLateStepsOneAFrameAfterTheFirstFrame) {
  scenes().Register(2, "late", WithLateSteps);
  scenes().LoadSceneShownFirst(2);
  EXPECT_EQ(gLog, (std::vector<std::string>{"a.Awake", "b.Awake", "a.Start", "b.Start"}));
  EXPECT_EQ(scenes().afterShownLeft(), 2u);
  gLog.clear();
  Frame();
  EXPECT_EQ(GameObject::Find("late1"), nullptr) << "the first frame carries only what it shows";
  EXPECT_EQ(gLog, (std::vector<std::string>{"a.Update", "b.Update"}));
  const std::vector<std::vector<std::string>> expected{
      {"late1.Awake", "late1.Start", "a.Update", "b.Update", "late1.Update"},
      {"late2.Awake", "late2.Start", "a.Update", "b.Update", "late1.Update", "late2.Update"}};
  for (size_t frame = 0; frame < expected.size(); ++frame) {
    gLog.clear();
    Frame();
    SCOPED_TRACE(frame + 2);
    EXPECT_EQ(gLog, expected[frame]) << "a late step's objects wake and start in its own frame";
  }
  EXPECT_EQ(scenes().afterShownLeft(), 0u);
  EXPECT_EQ(scenes().activeScene()->objectCount(), 4u);
  EXPECT_FALSE(scenes().loadingScene()) << "late steps are no load: the loading screen has nothing to wait for";
}

TEST_F(SceneStepsTest, EveryOtherLoadRunsTheLateStepsInPlace) {
  scenes().Register(2, "late", WithLateSteps);
  const std::vector<std::string> awake{"a.Awake", "late1.Awake", "late2.Awake", "b.Awake"};
  scenes().LoadScene(2);
  EXPECT_EQ(std::vector<std::string>(gLog.begin(), gLog.begin() + 4), awake) << "at once";
  EXPECT_EQ(scenes().afterShownLeft(), 0u);
  scenes().LoadScene(0);
  Frame();
  gLog.clear();
  auto op = scenes().LoadSceneAsync(2);
  Frame();
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(std::vector<std::string>(gLog.begin(), gLog.begin() + 4), awake) << "in the background";
}

TEST_F(SceneStepsTest, ALoadBeforeTheLateStepsRanDropsThem) {
  scenes().Register(2, "late", WithLateSteps);
  scenes().LoadSceneShownFirst(2);
  Frame();
  Frame();  // late1 built
  scenes().LoadScene(0);
  EXPECT_EQ(scenes().afterShownLeft(), 0u);
  gLog.clear();
  Frame();
  Frame();
  EXPECT_EQ(GameObject::Find("late2"), nullptr);
  EXPECT_EQ(gLog, (std::vector<std::string>{"old.Update", "old.Update"}));
}
