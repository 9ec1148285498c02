// The show-me drive: when the failed card offers it, what takes the car from the autopilot,
// and, in the real game, that a demo neither passes the level nor counts as a failure.
#include "PlayFixture.h"
#include "content/levels/RouteToDriveAutopilot.h"
#include "content/levels/VehiclePlacement.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/vehicle/DrivingControls.h"
#include "game/levels/DemoBadge.h"
#include "game/levels/LevelFailedScreenHandler.h"
#include "game/levels/ShowMe.h"

using engine::VehicleInputs;
using game::FailureStreak;
using game::GameManager;
using game::GameScreens;
using game::PreferenceManager;
using game::ReferenceManager;
using game::ShowMe;

namespace {

// Checks the failure count and the take-over rule as plain tables, then plays the whole demo in
// the running game. A demo starts from the failed card, once a level has been failed twice in a
// row, or from the pause card at any count. It loads the level again and lets the autopilot drive
// until the car is parked, hits something or is taken over by the player. After a park or a
// take-over the level loads once more for the player. The later tests follow this through
// ShowMe::Running, the autopilot's engaged state and the failure streak.
TEST(FailureStreakTest, CountsFailuresOfOneLevelInARow) {
  struct Case {
    const char* story;
    std::vector<int> failures;  // levels failed, in order; 0 is a pass or the way home
    int level;
    int expected;
  };
  // Only the latest level keeps a count. After {1, 1, 2}, level 1 reads 0 and level 2 reads 1;
  // after {1, 2, 1}, level 1 reads 1, since its earlier failure was dropped when level 2 failed.
  const Case cases[] = {
      {"nothing yet", {}, 1, 0},
      {"one failure", {1}, 1, 1},
      {"two in a row", {1, 1}, 1, 2},
      {"three in a row", {1, 1, 1}, 1, 3},
      {"another level's failure starts again", {1, 1, 2}, 1, 0},
      {"... and counts for that level", {1, 1, 2}, 2, 1},
      {"a pass or home in between", {1, 0, 1}, 1, 1},
      {"back to the first level after another", {1, 2, 1}, 1, 1},
  };
  // Each row gets its own streak, so no count carries over from the row before.
  for (const Case& c : cases) {
    FailureStreak streak;
    for (int level : c.failures) level == 0 ? streak.Reset() : streak.Failed(level);
    EXPECT_EQ(streak.For(c.level), c.expected) << c.story;
  }
}

TEST(TakeOverTest, OnlyThePlayersOwnDrivingTakesTheCar) {
  // The inputs read as throttle, brake, steering and handbrake. With onScreenSteers false the
  // on-screen steering value comes from tilting the device, which nobody can hold perfectly level.
  struct Case {
    const char* input;
    VehicleInputs devices;
    VehicleInputs onScreen;
    bool onScreenSteers;
    bool expected;
  };
  // Small analogue values are taken as drift: a trigger at 0.1 or a stick at 0.15 leaves the demo
  // alone, while 0.5 and 0.6 end it. In the last row the tilt of 0.8 is ignored and the brake at
  // 1.0 alone takes the car.
  const Case cases[] = {
      {"nothing held", {}, {}, true, false},
      {"a throttle key", {1.0f, 0.0f, 0.0f, false}, {}, true, true},
      {"a brake key", {0.0f, 1.0f, 0.0f, false}, {}, true, true},
      {"a steering key", {0.0f, 0.0f, -1.0f, false}, {}, true, true},
      {"the handbrake key or the pad's A", {0.0f, 0.0f, 0.0f, true}, {}, true, true},
      {"a trigger pulled", {0.5f, 0.0f, 0.0f, false}, {}, true, true},
      {"a trigger resting a touch in", {0.1f, 0.0f, 0.0f, false}, {}, true, false},
      {"a stick leaned", {0.0f, 0.0f, 0.6f, false}, {}, true, true},
      {"a stick drifting", {0.0f, 0.0f, 0.15f, false}, {}, true, false},
      {"the on-screen throttle", {}, {1.0f, 0.0f, 0.0f, false}, true, true},
      {"the on-screen handbrake", {}, {0.0f, 0.0f, 0.0f, true}, true, true},
      {"the wheel or the left and right buttons", {}, {0.0f, 0.0f, 0.8f, false}, true, true},
      {"a tilted device at rest in the hand", {}, {0.0f, 0.0f, 0.8f, false}, false, false},
      {"a pedal with the tilt style", {}, {0.0f, 1.0f, 0.8f, false}, false, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(game::IsTakeOver(c.devices, c.onScreen, c.onScreenSteers), c.expected) << c.input;
}

class ShowMeTest : public PlayTest {
 protected:
  // Works during a demo as well: the failed card then shows too, though the strike is not counted.
  static void Fail() {
    ASSERT_EQ(content::PlaceVehicle(content::VehiclePlacement::Obstacle), "");
    Frames(3);
    ASSERT_TRUE(Shows(GameScreens::LevelFailedScreen));
    Run(0.4f);  // the card's pop-in
  }
  // Meant to be asked after Fail, while the failed card is up.
  static bool Offered() {
    auto* h = ui().Handler<game::LevelFailedScreenHandler>(GameScreens::LevelFailedScreen);
    return h->showMeButton->activeInHierarchy();
  }
  // From the failed card, until the demo drives.
  static void StartDemoFromFailedCard() {
    Press(GameScreens::LevelFailedScreen, "onShowMeButtonClick");
    Frames(2);
    WaitForScreen(GameScreens::GamePlayScreen);
    // The autopilot takes the car in a frame of the new level, so the HUD showing is not yet
    // enough.
    Frames(2);
  }
  // A vehicle without the autopilot component counts as not being driven by it, and so does one
  // whose autopilot is present but disengaged.
  static bool AutopilotDrives() {
    auto* pilot = vehicle()->GetComponent<content::RouteToDriveAutopilot>();
    return pilot && pilot->engaged();
  }
  static engine::GameObject* Badge() {
    auto* badge = ui().Screen(GameScreens::GamePlayScreen)->gameObject()->GetComponent<game::DemoBadge>();
    return badge->badge.get();
  }
  static engine::InputSystem& input() { return engine::Input::Service(); }
};

TEST_F(ShowMeTest, TheFailedCardOffersTheDemoFromTheSecondFailureInARowOnly) {
  StartLevel(1);
  Fail();
  EXPECT_FALSE(Offered()) << "after one failure";
  // Restart keeps the streak, which is why the next failure is the second in a row.
  Press(GameScreens::LevelFailedScreen, "OnRestartButtonClick");
  WaitForScreen(GameScreens::GamePlayScreen);
  Fail();
  EXPECT_TRUE(Offered()) << "after two failures in a row";
  auto* main = dynamic_cast<engine::Button*>(ui().Screen(GameScreens::LevelFailedScreen)->mainButton.get());
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(main->HasBinding("OnRestartButtonClick")) << "Restart stays the card's main button";
  // Home forgets the streak.
  Press(GameScreens::LevelFailedScreen, "OnHomeButtonClick");
  WaitForScreen(GameScreens::MainScreen);
  StartLevel(1);
  Fail();
  EXPECT_FALSE(Offered()) << "after going home";
  // A pass forgets it too.
  Press(GameScreens::LevelFailedScreen, "OnRestartButtonClick");
  WaitForScreen(GameScreens::GamePlayScreen);
  // The failure just before left the count at 1. Without this pass the next one would make it 2
  // and the demo would be offered.
  ASSERT_EQ(content::PlaceVehicle(content::VehiclePlacement::Cube), "");
  for (int i = 0; i < 400 && !Shows(GameScreens::LevelPassedScreen); ++i) Frames(1);
  ASSERT_TRUE(Shows(GameScreens::LevelPassedScreen));
  Press(GameScreens::LevelPassedScreen, "OnRestartButtonClick");
  WaitForScreen(GameScreens::GamePlayScreen);
  Fail();
  EXPECT_FALSE(Offered()) << "after a pass";
}

TEST_F(ShowMeTest, TheDemosParkIsNoPassAndTheLevelComesBackForThePlayer) {
  StartLevel(1);
  Fail();
  Press(GameScreens::LevelFailedScreen, "OnRestartButtonClick");
  WaitForScreen(GameScreens::GamePlayScreen);
  // The second failure is needed because the button is not offered after the first.
  Fail();
  StartDemoFromFailedCard();
  ASSERT_TRUE(ShowMe::Running());
  EXPECT_FALSE(GameManager::Instance()->isLevelFailed);
  EXPECT_TRUE(AutopilotDrives());
  EXPECT_TRUE(hud().EngineOn()) << "the engine button pressed for the demo";
  EXPECT_TRUE(Badge()->activeInHierarchy());

  int ads = 0;
  // Subscribed once the demo is running, so the failures before it add nothing to the count.
  GameManager::Instance()->DisplayRegularAd.Subscribe([&ads] { ++ads; });
  // Put on the spot: the ring fills to the end, and nothing of a pass follows.
  ASSERT_EQ(content::PlaceVehicle(content::VehiclePlacement::Cube), "");
  Frames(3);
  ASSERT_TRUE(hud().IsDisplayLoading());
  // 210 frames are 3.5 seconds, enough for the ring to fill completely; in the player's own run a
  // full ring would be followed by the passed card.
  Frames(210);
  EXPECT_EQ(hud().fillingOuterImage->fillAmount(), 1.0f);
  EXPECT_FALSE(hud().IsLevelPassed());
  EXPECT_FALSE(Shows(GameScreens::LevelPassedScreen));
  EXPECT_EQ(PreferenceManager::BeginnerLevelsUnlocked(), 1);
  EXPECT_EQ(ads, 0);
  EXPECT_EQ(ShowMe::Instance()->phase(), ShowMe::Phase::Parked);
  // "Your turn", then the level from its start, the player's.
  Run(static_cast<float>(ShowMe::kYourTurnSeconds) + 0.1f);
  WaitForScreen(GameScreens::GamePlayScreen);
  Frames(2);
  EXPECT_FALSE(ShowMe::Running());
  EXPECT_FALSE(AutopilotDrives());
  // The demo had the engine on, so finding it off shows that the level was started afresh.
  EXPECT_FALSE(hud().EngineOn());
  EXPECT_FALSE(Badge()->activeInHierarchy());
  EXPECT_EQ(PreferenceManager::BeginnerLevelsUnlocked(), 1);
}

// The pause card leads to the demo without any failure first. A key already down must be let go
// before it can count, or holding it through the load would end the demo at once.
TEST_F(ShowMeTest, AKeyHeldFromTheCardWaitsForItsReleaseThenAPressTakesOver) {
  StartLevel(1);
  Press(GameScreens::GamePlayScreen, "OnPauseButtonClick");
  Frames(30);
  ASSERT_EQ(engine::Time::timeScale(), 0.0f);
  Press(GameScreens::GamePausedScreen, "onShowMeButtonClick");
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  input().KeyChange(engine::Key::Up, true);  // held since before the demo
  Frames(2);
  WaitForScreen(GameScreens::GamePlayScreen);
  Run(1.0f);
  EXPECT_TRUE(ShowMe::Running()) << "a key held from before the demo does not end it";
  input().KeyChange(engine::Key::Up, false);
  Run(0.5f);
  EXPECT_TRUE(ShowMe::Running());
  // This reference turns false once its object is destroyed, which later proves that the demo's
  // car went away with the reload.
  const engine::Ref<engine::GameObject> demoCar = vehicle();
  // With everything released for half a second, this is a fresh press and ends the demo within two
  // frames.
  input().KeyChange(engine::Key::Left, true);
  Frames(2);
  input().KeyChange(engine::Key::Left, false);
  EXPECT_FALSE(ShowMe::Running());
  WaitForScreen(GameScreens::GamePlayScreen);
  Frames(2);
  EXPECT_FALSE(demoCar) << "a fresh start, not the course mid-way";
  EXPECT_FALSE(AutopilotDrives());
  EXPECT_FALSE(hud().EngineOn());
}

TEST_F(ShowMeTest, AnOnScreenPedalTakesOverButThePauseCardsArrowsDoNot) {
  StartLevel(1);
  Press(GameScreens::GamePlayScreen, "OnPauseButtonClick");
  Press(GameScreens::GamePausedScreen, "onShowMeButtonClick");
  Frames(2);
  WaitForScreen(GameScreens::GamePlayScreen);
  Run(1.0f);
  ASSERT_TRUE(ShowMe::Running());
  // Paused in the demo, the arrows move the card's focus; the demo waits under it.
  Press(GameScreens::GamePlayScreen, "OnPauseButtonClick");
  Frames(2);
  // An arrow key steers the car when no card is up, so this would be a take-over if the demo
  // listened while paused.
  input().KeyChange(engine::Key::Right, true);
  Frames(2);
  input().KeyChange(engine::Key::Right, false);
  Frames(2);
  EXPECT_TRUE(ShowMe::Running());
  Press(GameScreens::GamePausedScreen, "onResumeButtonClick");
  Frames(2);
  // Checked again after resuming, so the arrow press was not stored up and applied later.
  EXPECT_TRUE(ShowMe::Running());
  // A finger on the throttle pedal.
  auto* controls = ReferenceManager::Instance()->rccCanvas->GetComponent<engine::DrivingControls>();
  const glm::vec2 pedal = engine::WindowCenter(*engine::RectOf(controls->throttlePedal->gameObject()));
  auto& pointer = engine::Engine::Get().Service<engine::UiInput>();
  // Held down over two frames instead of tapped, so that the pedal is still pressed while the game
  // runs a frame.
  pointer.PointerDown(1, pedal);
  Frames(2);
  pointer.PointerUp(1, pedal);
  EXPECT_FALSE(ShowMe::Running());
  WaitForScreen(GameScreens::GamePlayScreen);
  EXPECT_FALSE(AutopilotDrives());
}

// Started from the pause card, so the streak is 0 beforehand and a counted strike would show up as
// 1.
TEST_F(ShowMeTest, ADemosStrikeEndsTheDemoWithoutCountingAsAFailure) {
  StartLevel(1);
  Press(GameScreens::GamePlayScreen, "OnPauseButtonClick");
  Press(GameScreens::GamePausedScreen, "onShowMeButtonClick");
  WaitForScreen(GameScreens::GamePlayScreen);
  Frames(2);  // the demo takes the car in a frame of the new level
  ASSERT_TRUE(ShowMe::Running());
  Fail();
  EXPECT_FALSE(ShowMe::Running());
  EXPECT_FALSE(AutopilotDrives());
  EXPECT_EQ(ShowMe::Instance()->streak().For(1), 0);
  EXPECT_FALSE(Offered());
}

}  // namespace
