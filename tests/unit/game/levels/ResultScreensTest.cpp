// The pause, level-passed and level-failed screens in the real game: where each button leads,
// the time scale and music they restore, and the flags they clear.
#include "PlayFixture.h"
#include "content/levels/VehiclePlacement.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "game/audio/AudioManager.h"
#include "game/levels/LevelCategory.h"
#include "game/levels/LevelPassedScreenHandler.h"

using game::AudioManager;
using game::GameManager;
using game::GameScreens;
using game::LevelCategory;
using game::LevelPassedScreenHandler;
using game::PreferenceManager;
using game::ReferenceManager;
using game::SelectedVehicle;
using game::Track;

namespace {

// Takes the running game to its pause, passed or failed screen, presses one button there and
// checks where the game goes next. A test starts with StartLevel, then reaches the screen through
// Pass, Fail or the HUD's pause button; Pass and Fail put the vehicle down at a chosen spot
// instead of driving it there. Checks placed straight after Press see what the button did by
// itself, while checks after WaitForScreen see the result of the load. An ASSERT inside a helper
// leaves only that helper, so the test body carries on after a failed setup step.
class ResultScreensTest : public PlayTest {
 protected:
  static void Pass() {
    ASSERT_EQ(content::PlaceVehicle(content::VehiclePlacement::Cube), "");
    // The pass takes time to come, so this polls for up to 400 frames, about 6.7 seconds of game
    // time, and stops at the first frame that shows the card.
    for (int i = 0; i < 400 && !Shows(GameScreens::LevelPassedScreen); ++i) Frames(1);
    ASSERT_TRUE(Shows(GameScreens::LevelPassedScreen));
    Run(0.4f);  // the card's pop-in
  }
  // Needs a level in play. Unlike Pass it does not poll: the failed card has to be up within three
  // frames of the vehicle touching the obstacle.
  static void Fail() {
    ASSERT_EQ(content::PlaceVehicle(content::VehiclePlacement::Obstacle), "");
    Frames(3);
    ASSERT_TRUE(Shows(GameScreens::LevelFailedScreen));
    Run(0.4f);
  }
  static bool NextInteractable() {
    return ui()
        .Handler<LevelPassedScreenHandler>(GameScreens::LevelPassedScreen)
        ->nextButton->GetComponent<engine::Button>()
        ->interactable();
  }
  static float MusicVolume() { return AudioManager::Instance()->backgroundTrackAudioSource->volume(); }
  static int Clicks() { return clicks(); }
  // Levels are numbered from 1 across the categories, so level 25 looks at levels[24]. Requiring a
  // single showing screen rules out a loading screen still lying over the HUD.
  static bool Playing(int level) {
    return Shows(GameScreens::GamePlayScreen) && Showing().size() == 1 &&
           PreferenceManager::LevelsSelected() == level &&
           levels().levels[static_cast<size_t>(level - 1)].levelEnvironment->activeSelf();
  }
};

// Level 24 closes the first category. Passing it moves that category's counter to 25, one past its
// last level, and Next has to cross into level 25.
TEST_F(ResultScreensTest, NextAfterTheLastBeginnerLevelOpensTheFirstIntermediateOne) {
  LevelCategory::SetLevelsUnlocked(1, 24);
  StartLevel(24);
  Pass();
  EXPECT_EQ(PreferenceManager::BeginnerLevelsUnlocked(), 25);
  EXPECT_TRUE(NextInteractable());
  // The count covers every sound effect started, so it is read just before the press and must be
  // unchanged just after it.
  const int before = Clicks();
  Press(GameScreens::LevelPassedScreen, "OnNextButtonClick");
  EXPECT_EQ(Clicks(), before) << "no button sound";
  EXPECT_EQ(PreferenceManager::LevelsSelected(), 25);
  EXPECT_EQ(Showing(), std::vector<GameScreens>{GameScreens::LoadingScreen});
  WaitForScreen(GameScreens::GamePlayScreen);
  EXPECT_TRUE(Playing(25));
  EXPECT_TRUE(GameManager::Instance()->isGameStarted);
  EXPECT_TRUE(levels().IntermediateLevel->activeSelf());
}

// Level 96 is the 24th of the fourth category, so there is no level 97 for Next to open.
TEST_F(ResultScreensTest, AfterTheLastLevelNextCannotBePressedButRestartAndHomeWork) {
  LevelCategory::SetLevelsUnlocked(4, 24);
  StartLevel(96);
  Pass();
  EXPECT_EQ(PreferenceManager::ExpertLevelsUnlocked(), 25);
  EXPECT_FALSE(NextInteractable());
  // Press requires the button to be showing and uncovered but not interactable, so the tap really
  // lands on the disabled button and has to be ignored.
  Press(GameScreens::LevelPassedScreen, "OnNextButtonClick");
  Frames(2);
  EXPECT_EQ(PreferenceManager::LevelsSelected(), 96);
  EXPECT_TRUE(Shows(GameScreens::LevelPassedScreen));
  Press(GameScreens::LevelPassedScreen, "OnRestartButtonClick");
  WaitForScreen(GameScreens::GamePlayScreen);
  EXPECT_TRUE(Playing(96));
  // Passing it again changes no counter.
  Pass();
  EXPECT_EQ(PreferenceManager::ExpertLevelsUnlocked(), 25);
  Press(GameScreens::LevelPassedScreen, "OnHomeButtonClick");
  WaitForScreen(GameScreens::MainScreen);
  EXPECT_FALSE(GameManager::Instance()->isGameStarted);
  EXPECT_EQ(engine::Engine::Get().scenes().activeScene()->buildIndex(), 0);
}

// Level 72 ends the third category (3 x 24), the nearest case to level 96 in which Next still has
// somewhere to go, namely level 73.
TEST_F(ResultScreensTest, NextIsEnabledAgainOnAnyOtherLevel) {
  LevelCategory::SetLevelsUnlocked(3, 24);
  StartLevel(72);
  Pass();
  EXPECT_TRUE(NextInteractable());
  Press(GameScreens::LevelPassedScreen, "OnNextButtonClick");
  WaitForScreen(GameScreens::GamePlayScreen);
  EXPECT_TRUE(Playing(73));
}

// The flags are read before the wait for the next screen, so it is the button that clears them and
// not the load. The second Fail also shows that a restarted level can be failed again.
TEST_F(ResultScreensTest, TheFailedScreensButtonsClearTheLatchAndHomeClearsTheGameToo) {
  StartLevel(5);
  Fail();
  EXPECT_TRUE(GameManager::Instance()->isLevelFailed);
  Press(GameScreens::LevelFailedScreen, "OnRestartButtonClick");
  EXPECT_FALSE(GameManager::Instance()->isLevelFailed);
  EXPECT_TRUE(GameManager::Instance()->isGameStarted);
  WaitForScreen(GameScreens::GamePlayScreen);
  EXPECT_TRUE(Playing(5));
  Fail();
  Press(GameScreens::LevelFailedScreen, "OnHomeButtonClick");
  EXPECT_FALSE(GameManager::Instance()->isLevelFailed);
  EXPECT_FALSE(GameManager::Instance()->isGameStarted);
  WaitForScreen(GameScreens::MainScreen);
  EXPECT_EQ(AudioManager::Instance()->currentTrack, Track::MianMenu);
}

TEST_F(ResultScreensTest, HomeFromThePassedScreenClearsOnlyTheGameFlag) {
  StartLevel(1);
  Pass();
  // Set by hand to give a known start, so the later check says that Home leaves the flag false.
  GameManager::Instance()->isLevelFailed = false;
  Press(GameScreens::LevelPassedScreen, "OnHomeButtonClick");
  EXPECT_FALSE(GameManager::Instance()->isGameStarted);
  EXPECT_FALSE(GameManager::Instance()->isLevelFailed);
  WaitForScreen(GameScreens::MainScreen);
}

TEST_F(ResultScreensTest, ResumeGivesTheLevelBackWithItsControlsSoundAndTime) {
  StartLevel(2);
  Press(GameScreens::GamePlayScreen, "OnPauseButtonClick");
  Run(0.4f);
  // Taken after 24 frames of pause; it is the reference for the distance driven at the end.
  const glm::vec3 frozen = vehicle()->transform().position();
  Press(GameScreens::GamePausedScreen, "onResumeButtonClick");
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(MusicVolume(), 1.0f);
  EXPECT_TRUE(engine::GameObject::FindWithTag("MainCamera")->GetComponent<engine::AudioListener>()->enabled());
  EXPECT_EQ(controller()->steeringWheelTexture, SelectedVehicle::SteeringWheelTexture());
  // Two null textures would also compare equal, so the line above needs this one beside it.
  EXPECT_NE(controller()->steeringWheelTexture, nullptr);
  EXPECT_TRUE(CanvasOn(ReferenceManager::Instance()->rccCanvas));
  EXPECT_TRUE(CanvasOn(ReferenceManager::Instance()->miniMapanvas));
  EXPECT_EQ(Showing(), std::vector<GameScreens>{GameScreens::GamePlayScreen});
  // The scene moves again.
  Press(GameScreens::GamePlayScreen, "OnEngineButtonClick");
  // The engine gets 90 frames after its button before the throttle key goes down for another 60.
  Run(1.5f);
  engine::Input::Service().KeyChange(engine::Key::Up, true);
  Run(1.0f);
  engine::Input::Service().KeyChange(engine::Key::Up, false);
  EXPECT_GT(glm::distance(vehicle()->transform().position(), frozen), 0.5f);
}

// Time scale and volume are checked before the level has loaded, so Restart itself must undo the
// pause. Level 30 lies in the second category, 25 to 48, hence the track expected at the end.
TEST_F(ResultScreensTest, RestartFromThePauseReloadsTheLevelAtFullSpeedAndVolume) {
  StartLevel(30);
  Press(GameScreens::GamePlayScreen, "OnPauseButtonClick");
  Run(0.4f);
  Press(GameScreens::GamePausedScreen, "onRestartButtonClick");
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(MusicVolume(), 1.0f);
  WaitForScreen(GameScreens::GamePlayScreen);
  EXPECT_TRUE(Playing(30));
  EXPECT_TRUE(GameManager::Instance()->isGameStarted);
  EXPECT_EQ(AudioManager::Instance()->currentTrack, Track::IntermediateCategory);
}

TEST_F(ResultScreensTest, HomeFromThePauseGoesToTheMenuAtFullSpeed) {
  StartLevel(50);
  Press(GameScreens::GamePlayScreen, "OnPauseButtonClick");
  Run(0.4f);
  Press(GameScreens::GamePausedScreen, "onHomeButtonClick");
  // Read before the menu is up, so the pause is already undone when the load begins.
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(MusicVolume(), 1.0f);
  EXPECT_FALSE(GameManager::Instance()->isGameStarted);
  WaitForScreen(GameScreens::MainScreen);
  EXPECT_EQ(engine::Engine::Get().scenes().activeScene()->buildIndex(), 0);
}

}  // namespace
