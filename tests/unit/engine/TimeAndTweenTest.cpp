/*
 * Drives the engine by fixed frames and checks when delayed calls, coroutines and tweens act, and
 * what stops them. The Timed component notes the frame number at each call or routine step, so a
 * test can compare whole lists of frames instead of measuring real time. Waits are given in
 * seconds of game time and turn into frame counts through the fixed step. The event test at the
 * end needs no engine.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EngineTestFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/events/Event.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenRunner.h"

using namespace engine;

namespace {

// At this step 0.5 s takes 30 frames and 0.25 s takes 15.
constexpr float kDt = 1 / 60.0f;

struct Timed : Behaviour {
  std::vector<long long> fired;
  std::vector<long long> steps;
  void Fire() { fired.push_back(Time::frameCount()); }
  // The number of entries in steps tells how far the routine got: one at the start, two after the
  // frame wait, three after the timed wait.
  Coroutine Routine(float wait) {
    steps.push_back(Time::frameCount());
    co_await NextFrame{};
    steps.push_back(Time::frameCount());
    co_await WaitForSeconds{wait};
    steps.push_back(Time::frameCount());
  }
};

class TimeTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    timed = GameObject::Create("timed")->AddComponent<Timed>();
  }
  static void Run(int frames) { Frames(frames, kDt); }
  Timed* timed = nullptr;
};

TEST_F(TimeTest, DelayedCallsRunAtTheFirstFrameTheirGameTimeHasPassed) {
  timed->Invoke(&Timed::Fire, 0.5f);
  timed->Invoke(&Timed::Fire, 1.0f);
  // After 29 frames about 0.483 s have passed, just short of 0.5; the next frame reaches it.
  Run(29);
  EXPECT_TRUE(timed->fired.empty());
  Run(1);
  EXPECT_EQ(timed->fired, (std::vector<long long>{30}));
  Run(30);
  EXPECT_EQ(timed->fired, (std::vector<long long>{30, 60}));
}

TEST_F(TimeTest, TimeScaleZeroHoldsDelayedCallsAndRoutines) {
  timed->Invoke(&Timed::Fire, 0.5f);
  timed->StartCoroutine(timed->Routine(0.5f));
  Time::SetTimeScale(0.0f);
  // At normal speed 120 frames would be 2 s, four times the delay, so an empty list shows that
  // game time stood still.
  Run(120);
  EXPECT_TRUE(timed->fired.empty());
  EXPECT_EQ(timed->steps.size(), 2u) << "a frame wait still passes; the timed wait does not";
  Time::SetTimeScale(1.0f);
  // The full 0.5 s is still to run after the pause, so both waits need all 30 frames.
  Run(30);
  EXPECT_EQ(timed->fired.size(), 1u);
  EXPECT_EQ(timed->steps.size(), 3u);
}

TEST_F(TimeTest, ARoutineRunsItsFirstStepAtOnceThenOneStepPerWait) {
  timed->StartCoroutine(timed->Routine(0.25f));
  EXPECT_EQ(timed->steps, (std::vector<long long>{0}));
  Run(1);
  EXPECT_EQ(timed->steps, (std::vector<long long>{0, 1}));
  // The timed wait starts in frame 1, so its 15 frames end at 16, not 15.
  Run(15);
  EXPECT_EQ(timed->steps, (std::vector<long long>{0, 1, 16}));
}

TEST_F(TimeTest, CancelAndDestructionStopPendingWork) {
  timed->Invoke(&Timed::Fire, 0.1f);
  timed->CancelInvoke();
  // The delay of 0.1 s is 6 frames, so 10 frames would have shown a call that survived the cancel.
  Run(10);
  EXPECT_TRUE(timed->fired.empty());

  Timed* doomed = GameObject::Create("doomed")->AddComponent<Timed>();
  bool ran = false;
  doomed->Invoke([&] { ran = true; }, 0.1f);
  // The routine is held at its frame wait when the object is destroyed, so it has to be dropped
  // there for the scheduler's count to reach zero.
  doomed->StartCoroutine(doomed->Routine(0.0f));
  Object::Destroy(doomed->gameObject());
  Run(20);
  EXPECT_FALSE(ran) << "a destroyed behaviour's pending calls never run";
  EXPECT_EQ(Engine::Get().scheduler().runningCoroutines(), 0u);
}

TEST_F(TimeTest, DeactivatingTheObjectStopsItsRoutines) {
  timed->StartCoroutine(timed->Routine(0.0f));
  timed->gameObject()->SetActive(false);
  // Switching the object on again must not revive the routine: the one step recorded is the one
  // run by StartCoroutine itself.
  timed->gameObject()->SetActive(true);
  Run(5);
  EXPECT_EQ(timed->steps.size(), 1u);
}

TEST_F(TimeTest, TweensReachTheirTargetsExactlyAtTheirEndTimeAndRunSideBySide) {
  GameObject* go = timed->gameObject();
  Tweens::Move(go, {6, 0, 0}, 0.5f).SetEase(Ease::QuadraticOut);
  Tweens::Scale(go, {2, 2, 2}, 0.25f);
  Run(15);
  EXPECT_EQ(go->transform().localScale(), glm::vec3(2, 2, 2));
  // Quadratic ease-out at half time gives 1 - 0.5 * 0.5 = 0.75, so x is about 4.5 of 6, while the
  // shorter scale tween has already ended.
  EXPECT_GT(go->transform().position().x, 3.0f) << "ease-out is past halfway at half time";
  EXPECT_LT(go->transform().position().x, 6.0f);
  Run(15);
  // Compared without tolerance, so the last step has to land on the target itself and not on a
  // rounded sum of steps.
  EXPECT_EQ(go->transform().position(), glm::vec3(6, 0, 0));
  EXPECT_FALSE(Tweens::IsTweening(go));
}

TEST_F(TimeTest, CancelAllStopsAnObjectsTweensWhereTheyAre) {
  GameObject* go = timed->gameObject();
  Tweens::Move(go, {10, 0, 0}, 1.0f);
  Tweens::Rotate(go, {0, 90, 0}, 1.0f);
  Run(30);
  Tweens::Cancel(go);
  // Read after the cancel, so the checks below also show that cancelling does not jump to the end:
  // 30 of 60 frames give half of 10 and half of 90 degrees.
  glm::vec3 where = go->transform().position();
  Run(60);
  EXPECT_EQ(go->transform().position(), where);
  EXPECT_NEAR(where.x, 5.0f, 1e-3f);
  EXPECT_NEAR(go->transform().eulerAngles().y, 45.0f, 1e-2f);
}

TEST(EventTest, SubscribersHearRaisesUntilTheyUnsubscribe) {
  Event<int> e;
  e.Raise(1);  // nobody listening: nothing happens
  std::vector<int> heard;
  auto a = e.Subscribe([&](int v) { heard.push_back(v); });
  e.Subscribe([&](int v) { heard.push_back(v * 10); });
  e.Raise(2);
  e.Unsubscribe(a);
  e.Raise(3);
  // Raising 2 reaches both subscribers in the order they subscribed, giving 2 and 20; raising 3
  // reaches the second alone, giving 30.
  EXPECT_EQ(heard, (std::vector<int>{2, 20, 30}));
}

}  // namespace
