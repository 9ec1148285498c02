// The keys and pad buttons of every screen, on the real game headless: each reaches the screen
// the player sees on top and presses what its button would, and nothing when that button is
// hidden. Each case is script lines, checked by what shows, the time scale and the store.
#include <gtest/gtest.h>
#include "AppTestFixture.h"

#include <memory>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/ScriptCommand.h"
#include "app/ScriptRunner.h"
#include "content/GameContent.h"
#include "content/levels/VehiclePlacement.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiQueries.h"
#include "game/core/GameManager.h"
#include "game/core/ReferenceManager.h"
#include "game/screens/KeyCommands.h"
#include "game/screens/UIManager.h"

using namespace app;
using game::GameScreens;
using game::UIManager;

namespace {

// A named script. The name goes into failure messages, and the lines run on a game started afresh
// for this case alone.
struct Case {
  const char* what;
  std::vector<std::string> lines;
};

// Waits out the splash. The closing expect-screens stops a case that never reached the menu before
// its own lines run, so the failure names this step and not a later key.
const std::vector<std::string> kToMainMenu = {"wait 3.6", "expect-screens MainScreen"};
// Opens a level through the same buttons a player would press, with a wait after each press for
// the next screen to come up. It ends with the same kind of check as the way to the menu.
const std::vector<std::string> kToLevel = {"wait 3.6", "press MainScreen onlevelCategoryButtonClick 1",
                                           "wait 0.6", "press BeginnerLevelsScreen onLevelButtonClick 1",
                                           "wait 2.5", "expect-screens GamePlayScreen"};

// Joins two scripts into a new one. The start is copied, so the shared prefixes above stay as they
// are for the next case, and calls can be nested.
std::vector<std::string> Then(const std::vector<std::string>& start, const std::vector<std::string>& more) {
  std::vector<std::string> all = start;
  all.insert(all.end(), more.begin(), more.end());
  return all;
}

// Holds one running game and the script runner that drives it. RunCases makes a new pair for each
// case; the tests that need to look at objects between frames call StartGame and Run themselves.
class KeyCommandsTest : public AppTest {
 protected:
  // Makes the game first, because the runner is built on a reference to it. Start's result tests
  // as false when the game came up.
  void StartGame() {
    game_ = std::make_unique<GameApp>(options_);
    ASSERT_FALSE(game_->Start(content::RegisterGameContent));
    runner_ = std::make_unique<ScriptRunner>(*game_, out_, err_);
  }
  void Run(const std::vector<std::string>& lines, const char* what) {
    int number = 0;
    for (const std::string& line : lines) {
      const ParsedLine parsed = ParseScriptLine(line, ++number);
      ASSERT_TRUE(std::holds_alternative<ScriptCommand>(parsed)) << what << ": " << line;
      const ScriptRunner::Outcome outcome = runner_->Execute(std::get<ScriptCommand>(parsed));
      ASSERT_EQ(outcome.kind, ScriptRunner::Outcome::Kind::Done)
          << what << ", line " << number << " '" << line << "': expected " << outcome.expected << ", found "
          << outcome.found;
    }
  }
  // Plays each case from a clean state: engine reset, stored data gone, new game. The cases
  // therefore do not depend on their order.
  void RunCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      // Both must happen before StartGame. Without the removal, stored choices would reach the
      // next case: the "keys" case leaves MINI_MAP at 0, while the case under the pause expects to
      // find 1.
      engine::Engine::Reset();
      std::filesystem::remove_all(dir_);
      StartGame();
      Run(c.lines, c.what);
      // Escape may open the quit prompt but must not quit the game by itself.
      EXPECT_FALSE(game_->quitRequested()) << c.what;
      // The runner goes first, since it works on the game by reference.
      runner_.reset();
      game_.reset();
    }
  }

  // Declared before the runner, so that at the end of a test the members are destroyed in the
  // right order too: the runner, then the game it refers to.
  std::unique_ptr<GameApp> game_;
  std::unique_ptr<ScriptRunner> runner_;
};

// The 0.6 waits let one screen finish handing over to the next, because a key pressed during that
// time is dropped, as the last case shows. The quit prompt case opens the prompt a second time, to
// prove that closing it leaves the menu ready for another Escape. The about screen is checked
// twice: still listed just after the key, gone 0.6 later.
TEST_F(KeyCommandsTest, BackStepsBackOnEveryMenuScreenAsItsOwnButton) {
  RunCases({
      {"the splash has nothing to step back to",
       {"wait 0.5", "key Escape 0.1", "expect-screens SplashScreen", "wait 3.1", "expect-screens MainScreen"}},
      {"the main menu opens the quit prompt",
       Then(kToMainMenu, {"key Escape 0.1", "wait 0.6", "expect-screens MainScreen,QuitGameScreen"})},
      {"the quit prompt answers no",
       Then(kToMainMenu,
            {"press MainScreen onExitButtonClick", "wait 0.6", "key Escape 0.1", "expect-screens MainScreen",
             "wait 0.6", "key Escape 0.1", "wait 0.6", "expect-screens MainScreen,QuitGameScreen"})},
      {"settings close", Then(kToMainMenu, {"press MainScreen onSettingsButtonClick", "wait 0.6", "key Escape 0.1",
                                            "expect-screens MainScreen"})},
      {"about closes after its panel shrinks",
       Then(kToMainMenu, {"press MainScreen onAboutUsButtonClick", "wait 0.6", "key Escape 0.1",
                          "expect-screens MainScreen,AboutUsScreen", "wait 0.6", "expect-screens MainScreen"})},
      {"a level list closes, by the pad's B",
       Then(kToMainMenu,
            {"press MainScreen onlevelCategoryButtonClick 3", "wait 0.6", "pad b 0.1", "expect-screens MainScreen"})},
      {"the garage goes back to the menu the way its play button does",
       Then(kToMainMenu, {"press MainScreen onGarageButtonClick", "wait 0.6", "expect-screens GarageScreen",
                          "expect menu.rig.mode \"GARAGE\"", "key Escape 0.1", "expect menu.rig.mode \"MAINMENU\"",
                          "expect music.track \"MianMenu\"", "wait 0.6", "expect-screens MainScreen"})},
      {"settings over the garage close onto the garage",
       Then(kToMainMenu,
            {"press MainScreen onGarageButtonClick", "wait 0.6", "press GarageScreen onSettingsButtonClick", "wait 0.6",
             "pad back 0.1", "expect-screens GarageScreen", "wait 0.6", "press GarageScreen onPlayButtonClick"})},
      {"a driving-key row waiting for its key takes Escape as keep-the-old-key, the next Escape closes",
       Then(kToMainMenu,
            {"press MainScreen onSettingsButtonClick", "wait 0.6", "press SettingsScreen onControlsSettingButtonClick",
             "press SettingsScreen onKeyBindingButtonClick 0", "key Escape 0.1",
             "expect-screens MainScreen,SettingsScreen", "expect-pref KEY_THROTTLE \"W\"", "key Escape 0.1",
             "expect-screens MainScreen"})},
      // One Escape pressed twice while the menu slides out must not open two screens.
      {"a screen handing over takes no key",
       Then(kToMainMenu, {"press MainScreen onSettingsButtonClick", "key Escape 0.1", "wait 0.6",
                          "expect-screens MainScreen,SettingsScreen"})},
  });
}

// Pausing is read from the time scale and the music volume, which both drop to 0 and return to 1.
// Placing the vehicle on the cube starts the ring: after 3 frames the level is still loading,
// after 210 the passed screen is up. R keeps LEVEL_SELECTED at 1, while N moves it to 2. On the
// passed screen the first Escape is used up by the ad and the second changes nothing.
TEST_F(KeyCommandsTest, BackAndPauseInALevelAndOnItsResultScreens) {
  RunCases({
      {"Escape pauses and resumes",
       Then(kToLevel, {"key Escape 0.1", "expect-screens GamePlayScreen,GamePausedScreen", "expect timeScale 0",
                       "expect music.volume 0", "key Escape 0.1", "expect-screens GamePlayScreen", "expect timeScale 1",
                       "expect music.volume 1"})},
      {"P and the pad's Start pause and resume",
       Then(kToLevel, {"key P 0.1", "expect-screens GamePlayScreen,GamePausedScreen", "expect timeScale 0",
                       "pad start 0.1", "expect-screens GamePlayScreen", "expect timeScale 1", "pad start 0.1",
                       "expect timeScale 0", "key P 0.1", "expect timeScale 1"})},
      {"settings over a level close onto it",
       Then(kToLevel, {"press GamePlayScreen OnSettingsButtonClick", "wait 0.5", "key Escape 0.1",
                       "expect-screens GamePlayScreen", "expect timeScale 1", "press DrivingControls ChangeCamera"})},
      {"no pause while the ring fills: the pause button is hidden",
       Then(kToLevel, {"place-vehicle cube", "frames 3", "expect level.loading true", "key Escape 0.1", "key P 0.1",
                       "expect-screens GamePlayScreen", "expect timeScale 1"})},
      {"the failed screen: N has no button, R restarts",
       Then(kToLevel, {"place-vehicle obstacle", "frames 3", "expect-screens GamePlayScreen,LevelFailedScreen",
                       "key N 0.1", "expect-screens GamePlayScreen,LevelFailedScreen", "key R 0.1", "wait 2.5",
                       "expect-screens GamePlayScreen", "expect-pref LEVEL_SELECTED 1", "expect isLevelFailed false"})},
      {"the failed screen takes no Escape, and H goes home",
       Then(kToLevel, {"place-vehicle obstacle", "frames 3", "key Escape 0.1", "pad b 0.1",
                       "expect-screens GamePlayScreen,LevelFailedScreen", "key H 0.1", "expect isGameStarted false",
                       "wait 2.5", "expect-screens MainScreen", "expect scene 0"})},
      {"the passed screen: Escape closes the ad alone, then N plays the next level",
       Then(kToLevel,
            {"place-vehicle cube", "frames 210", "expect-screens GamePlayScreen,LevelPassedScreen", "wait 1.5",
             "expect ads.interstitialShowing true", "key Escape 0.1", "expect ads.interstitialShowing false",
             "key Escape 0.1", "expect-screens GamePlayScreen,LevelPassedScreen", "key N 0.1",
             "expect-pref LEVEL_SELECTED 2", "wait 2.5", "expect-screens GamePlayScreen", "expect level.number 2"})},
      {"the passed screen: H goes home",
       Then(kToLevel, {"place-vehicle cube", "frames 210", "expect-screens GamePlayScreen,LevelPassedScreen",
                       "key H 0.1", "wait 2.5", "expect-screens MainScreen", "expect scene 0"})},
  });
}

// Each shortcut is judged by the state its button changes. E and L are pressed twice to show that
// they switch off again, and the engine gets 1.5 before it must report "running". One press of C
// takes the view from 0 to 2, not to 1, and stores the same 2. Under the pause the same four keys
// must leave every one of these values at its start.
TEST_F(KeyCommandsTest, PlayShortcutsPressTheHudButtonsAndNothingUnderThePause) {
  RunCases({
      {"keys", Then(kToLevel, {"expect vehicle.engine false", "key E 0.1", "wait 1.5",
                               "expect vehicle.engineState \"running\"", "key L 0.1", "expect vehicle.headlights true",
                               "key L 0.1", "expect vehicle.headlights false", "expect camera.view 0", "key C 0.1",
                               "expect camera.view 2", "expect-pref CAMERA_ANGLE 2", "expect-pref MINI_MAP 1",
                               "key M 0.1", "expect-pref MINI_MAP 0", "key E 0.1", "expect vehicle.engine false"})},
      {"pad", Then(kToLevel, {"pad y 0.1", "wait 1.5", "expect vehicle.engineState \"running\"", "pad x 0.1",
                              "expect vehicle.headlights true", "pad rightshoulder 0.1", "expect camera.view 2",
                              "pad leftshoulder 0.1", "expect-pref MINI_MAP 0"})},
      {"under the pause the HUD is not on top, and its canvases are off",
       Then(kToLevel, {"key Escape 0.1", "key E 0.1", "key L 0.1", "key C 0.1", "key M 0.1", "wait 1.5",
                       "expect vehicle.engine false", "expect vehicle.headlights false", "expect camera.view 0",
                       "expect-pref MINI_MAP 1", "expect-screens GamePlayScreen,GamePausedScreen"})},
      {"result keys do nothing in play",
       Then(kToLevel, {"key R 0.1", "key N 0.1", "key H 0.1", "expect-screens GamePlayScreen"})},
  });
}

// The hint belongs to the throttle alone and only while the engine is off, so the brake and a
// running engine are tried as counterexamples.
TEST_F(KeyCommandsTest, TheThrottleWithTheEngineOffPulsesTheEngineButtonWithItsHint) {
  // The common ending: the hint is up, and starting the engine takes it down.
  const std::vector<std::string> shown = {"expect engineHint true", "key E 0.1", "expect engineHint false"};
  // The inner Then puts the input before the common ending, the outer one puts the way to the
  // level before both. The first case thus runs the level prefix, "expect engineHint false", "key
  // Up 0.3" and then the three shared lines.
  RunCases({
      {"the throttle key", Then(kToLevel, Then({"expect engineHint false", "key Up 0.3"}, shown))},
      {"the pad's trigger", Then(kToLevel, Then({"pad-axis righttrigger 1 0.3"}, shown))},
      {"no hint once the engine runs",
       Then(kToLevel, {"key E 0.1", "wait 1.5", "key Up 0.3", "expect engineHint false"})},
      {"no hint from the brake", Then(kToLevel, {"key Down 0.3", "expect engineHint false"})},
  });
}

// Holds the on-screen pedal with the mouse and watches the engine button frame by frame, which
// script lines alone do not do.
TEST_F(KeyCommandsTest, TheOnScreenThrottlePulsesTheButtonInPlace) {
  StartGame();
  Run(kToLevel, "to a level");
  auto references = game::ReferenceManager::Instance();
  engine::GameObject* hud = UIManager::Instance()->Screen(GameScreens::GamePlayScreen)->gameObject();
  engine::Button* engineButton = engine::FindButton(hud, "OnEngineButtonClick");
  ASSERT_TRUE(references && engineButton);
  engine::GameObject* pedal = engine::GameObject::Find("Throttle");
  ASSERT_NE(pedal, nullptr) << "the on-screen throttle pedal";
  // Taken before the pedal is touched, while the button is at rest, to compare with its centre
  // during the pulse.
  const glm::vec2 centreBefore = engine::WindowCenter(*engine::RectOf(engineButton->gameObject()));

  auto& input = engine::Input::Service();
  // The pointer position is given in window coordinates, so the pedal's centre is converted before
  // it is pressed.
  const glm::vec2 at = engine::WindowCenter(*engine::RectOf(pedal));
  input.MouseButton(0, true, at);
  // Keeps the peak over the 30 frames, starting from the resting scale. The scale at the last
  // frame alone would not do, since a pulse may be on its way down by then.
  float largest = 1.0f;
  for (int i = 0; i < 30; ++i) {
    game_->Frame();
    largest = std::max(largest, engineButton->transform().localScale().x);
  }
  // The release needs a frame of its own to reach the game before the script goes on.
  input.MouseButton(0, false, at);
  game_->Frame();
  EXPECT_GT(largest, 1.05f) << "the engine button swells";
  // The hint is still up here, so the button may be in mid-pulse. Scaling about a corner would
  // have moved its centre.
  EXPECT_EQ(engine::WindowCenter(*engine::RectOf(engineButton->gameObject())), centreBefore) << "about its own centre";
  // Starting the engine ends the hint, and the button must then be back at exactly its resting
  // scale, not at wherever the pulse had got to.
  Run({"expect engineHint true", "press GamePlayScreen OnEngineButtonClick", "expect engineHint false"}, "engine on");
  EXPECT_EQ(engineButton->transform().localScale().x, 1.0f);
}

// A pause key pressed in the frame the car first touches a cone: the pause wins, as the pause
// button's does, and nothing fails behind the pause screen.
TEST_F(KeyCommandsTest, APauseKeyInTheFrameOfAContactWins) {
  // Both pause keys go through the whole sequence, each on a new game with the same clean start as
  // in RunCases.
  for (engine::Key key : {engine::Key::Escape, engine::Key::P}) {
    engine::Engine::Reset();
    std::filesystem::remove_all(dir_);
    // A fixed seed, so that the two passes differ only in the key.
    options_.seed = 3;
    StartGame();
    Run(kToLevel, "to a level");
    auto& input = engine::Input::Service();
    // An empty text means that the vehicle was placed. No frame runs between this and the key
    // press below, so the contact and the key meet in the same frame.
    ASSERT_EQ(content::PlaceVehicle(content::VehiclePlacement::Obstacle), "");
    input.KeyChange(key, true);
    game_->Frame();
    // The second frame, with the key up again, shows that the failure does not arrive one frame
    // late behind the pause screen.
    input.KeyChange(key, false);
    game_->Frame();
    EXPECT_TRUE(UIManager::Instance()->IsShowing(GameScreens::GamePausedScreen));
    EXPECT_FALSE(UIManager::Instance()->IsShowing(GameScreens::LevelFailedScreen));
    EXPECT_FALSE(game::GameManager::Instance()->isLevelFailed);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // The pause only holds the contact back. The car still stands on the obstacle, so once P
    // resumes the game the level fails within three frames, with time running again.
    Run({"key P 0.1", "frames 3", "expect-screens GamePlayScreen,LevelFailedScreen", "expect timeScale 1"}, "resume");
    // Released before the game, as in RunCases, and before the next pass resets the engine.
    runner_.reset();
    game_.reset();
  }
}

// The press itself, on a small fixture: a button that is hidden or not interactable is not
// pressed, and the first one that shows is.
TEST_F(KeyCommandsTest, OnlyAShowingInteractableButtonIsPressed) {
  StartGame();
  // The probe buttons are made under the game's own canvas, and the same object is where
  // PressButton starts its search.
  engine::GameObject* root = UIManager::Instance()->canvas();
  ASSERT_NE(root, nullptr);
  int presses = 0;
  // All the buttons answer to the same handler name and raise the same counter, so PressButton has
  // to choose among them by their state and the counter tells whether any handler ran.
  auto makeButton = [&](const char* name) {
    engine::Button* b = engine::CreateButton(name, &root->transform(), engine::RectCentered({50, 50}), glm::vec4(1.0f));
    b->Bind("onProbeClick", [&presses] { ++presses; });
    return b;
  };
  engine::Button* hidden = makeButton("Hidden");
  engine::Button* locked = makeButton("Locked");
  // Two separate reasons to refuse: the first button does not show, the second shows but is
  // locked.
  hidden->gameObject()->SetActive(false);
  locked->SetInteractable(false);
  EXPECT_FALSE(game::KeyCommands::PressButton(root, "onProbeClick"));
  EXPECT_EQ(presses, 0);
  // Made last, after the two that cannot be pressed, so the search must pass over them instead of
  // giving up at the first match.
  engine::Button* open = makeButton("Open");
  EXPECT_TRUE(game::KeyCommands::PressButton(root, "onProbeClick"));
  // An unknown handler name and a null root are plain refusals, so the counter stays at the one
  // press made above.
  EXPECT_FALSE(game::KeyCommands::PressButton(root, "onSomethingElse"));
  EXPECT_FALSE(game::KeyCommands::PressButton(nullptr, "onProbeClick"));
  EXPECT_EQ(presses, 1);
  (void)open;
}

}  // namespace
