// The frame-rate readout and the test mover.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/camera/Fps.h"
#include "game/camera/Player.h"

using game::Fps;
using game::Player;

using namespace engine;

namespace {

// Gives each test a reset engine with an empty scene at index 0, so objects the test creates have
// a loaded scene to live in. Time moves only when a test calls Frames.
class FpsAndPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    Engine::Get().scenes().Register(0, "scene", [](Scene&) {});
    Engine::Get().scenes().LoadScene(0);
  }
  void TearDown() override { Engine::Reset(); }
  // Steps the engine n times with a fixed dt, so the elapsed time is exactly known: Frames(30) at
  // the default dt is half a second.
  static void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) Engine::Get().Frame(dt);
  }
};

// The halves tell this rounding from the common one: 60.5 goes down to 60 and 61.5 goes up to 62,
// each to the even neighbour.
TEST(FpsLabelTest, RatesRoundToTheNearestWholeNumberHalvesToEven) {
  EXPECT_EQ(Fps::Label(60.0f), "FPS :60");
  EXPECT_EQ(Fps::Label(60.5f), "FPS :60");
  EXPECT_EQ(Fps::Label(61.5f), "FPS :62");
  EXPECT_EQ(Fps::Label(59.6f), "FPS :60");
  EXPECT_EQ(Fps::Label(0.0f), "FPS :0");
}

TEST_F(FpsAndPlayerTest, TheReadoutShowsOneFramesRateAboutEverySixTenthsOfASecond) {
  GameObject* go = GameObject::Create("fps");
  Text* text = go->AddComponent<Text>();
  Fps* fps = go->AddComponent<Fps>();
  fps->FPSText = text;
  // Two frames are about 0.033 s, still short of the first sample.
  Frames(2);
  EXPECT_EQ(fps->label, "");
  // Nine frames in all make 0.15 s. The 30 slower frames below add a full second, so the next
  // sample is bound to measure a frame of 1/30 s.
  Frames(7);  // past the first tenth of a second
  EXPECT_EQ(fps->label, "FPS :60");
  EXPECT_EQ(text->text, "FPS :60") << "copied on the GUI pass";
  // The next sample comes 0.6 s later and measures the frame it lands in.
  Frames(30, 1.0f / 30.0f);
  EXPECT_EQ(fps->label, "FPS :30");
  EXPECT_NEAR(fps->count, 30.0f, 1e-3f);
}

TEST_F(FpsAndPlayerTest, AnyTimeScaleButOneReadsPause) {
  GameObject* go = GameObject::Create("fps");
  Fps* fps = go->AddComponent<Fps>();
  fps->FPSText = go->AddComponent<Text>();
  Frames(10);
  ASSERT_EQ(fps->label, "FPS :60");
  // At half scale these 60 frames carry only 0.5 s of game time, which is enough for the routine
  // to come round and write the new text.
  Time::SetTimeScale(0.5f);
  Frames(60);
  EXPECT_EQ(fps->label, "Pause");
  Time::SetTimeScale(0.0f);
  Frames(120);
  EXPECT_EQ(fps->label, "Pause") << "game time stands still: the routine waits";
  // The routine resumes where it was waiting, and two seconds leave ample time for a new sample to
  // replace the pause text.
  Time::SetTimeScale(1.0f);
  Frames(120);
  EXPECT_EQ(fps->label, "FPS :60");
}

TEST_F(FpsAndPlayerTest, ThePlayerMovesAlongItsFacingAndTurnsWithTheAxes) {
  GameObject* go = GameObject::Create("player");
  go->AddComponent<Player>();
  go->transform().SetPosition({1.0f, 0.0f, 2.0f});
  go->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // facing -X
  const glm::vec3 start = go->transform().position();
  const glm::quat startRotation = go->transform().rotation();
  // Comparing the version as well catches a write that stores the same values again, which the
  // position and rotation checks would miss.
  const uint64_t version = go->transform().version();
  Frames(30);
  EXPECT_EQ(go->transform().position(), start) << "axes at rest";
  EXPECT_EQ(go->transform().rotation(), startRotation);
  EXPECT_EQ(go->transform().version(), version);

  Input::Service().KeyChange(Key::S, true);  // vertical held negative: backing
  // Facing -X, backing away means +X, so x must grow while z and y stay put.
  Frames(2);
  const glm::vec3 p = go->transform().position();
  EXPECT_GT(p.x, start.x) << "backs away from its facing";
  EXPECT_NEAR(p.z, start.z, 1e-4f);
  EXPECT_NEAR(p.y, start.y, 1e-4f);
  Input::Service().KeyChange(Key::S, false);
  Input::Service().KeyChange(Key::D, true);
  // Sixty frames are one second, so the yaw must end between 60 and 90 degrees.
  Frames(60);
  const float yaw = go->transform().eulerAngles().y;
  EXPECT_LT(yaw, 90.0f) << "turning right is a negative turn about +y";
  EXPECT_GT(yaw, 90.0f - 30.0f - 1e-3f) << "at most 30 degrees a second";
}

}  // namespace
