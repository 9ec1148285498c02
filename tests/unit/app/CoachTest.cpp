// The first-drive coach in the real game, headless: a script meets it only after `coach on`;
// SKIP (the button or Backspace) ends the lesson and stores it, so it never shows again; while
// the coach speaks of the engine the engine hint keeps quiet; the autopilot's drive teaches
// nothing.
#include <gtest/gtest.h>
#include "AppTestFixture.h"

#include <memory>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/ScriptCommand.h"
#include "app/ScriptRunner.h"
#include "content/GameContent.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiQueries.h"
#include "engine/ui/UiSystem.h"
#include "game/coach/CoachWords.h"
#include "game/coach/FirstDriveCoach.h"
#include "game/core/ReferenceManager.h"
#include "game/levels/EngineHint.h"
#include "game/screens/UIManager.h"

using namespace app;

namespace {

// Plays script lines on a game living in this process, so a test can mix script expectations with
// direct looks at the HUD's objects. The fixture keeps one game and one ScriptRunner for a whole
// test, so screens, stored prefs and the lesson's step carry over from one Run call to the next.
// The lesson is followed through `coach.step` and the COACH_ prefs. The last test works
// differently: it shows the prompts itself and compares their window rectangles with those of the
// HUD.
const std::vector<std::string> kToLevel1 = {"wait 3.6", "press MainScreen onlevelCategoryButtonClick 1",
                                            "wait 0.6", "press BeginnerLevelsScreen onLevelButtonClick 1",
                                            "wait 2.5", "expect-screens GamePlayScreen"};
// Needs the play screen up when it begins, and ends on a fresh play screen by way of the pause
// screen.
const std::vector<std::string> kRestart = {"press GamePlayScreen OnPauseButtonClick", "wait 0.8",
                                           "press GamePausedScreen onRestartButtonClick", "wait 2.5",
                                           "expect-screens GamePlayScreen"};

class CoachTest : public AppTest {
 protected:
  // The base SetUp has to come first, because it fills the options_ that the game is built from.
  // Start's result tests true on failure, hence ASSERT_FALSE.
  void SetUp() override {
    AppTest::SetUp();
    game_ = std::make_unique<GameApp>(options_);
    ASSERT_FALSE(game_->Start(content::RegisterGameContent));
    runner_ = std::make_unique<ScriptRunner>(*game_, out_, err_);
  }
  // Takes things down in reverse: the runner was built on the game, and the game goes before the
  // base resets the engine and deletes the data folder.
  void TearDown() override {
    runner_.reset();
    game_.reset();
    AppTest::TearDown();
  }
  void Run(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
      const ParsedLine parsed = ParseScriptLine(line, 1);
      ASSERT_TRUE(std::holds_alternative<ScriptCommand>(parsed)) << line;
      const ScriptRunner::Outcome outcome = runner_->Execute(std::get<ScriptCommand>(parsed));
      ASSERT_EQ(outcome.kind, ScriptRunner::Outcome::Kind::Done)
          << "'" << line << "': expected " << outcome.expected << ", found " << outcome.found;
    }
  }
  // The engine hint's own line on the HUD.
  bool HintLineShowing() {
    game::GameScreen* screen = game::UIManager::Instance()->Screen(game::GameScreens::GamePlayScreen);
    auto* hint = screen->gameObject()->GetComponent<game::EngineHint>();
    // activeInHierarchy also counts a hidden parent, so this tells whether the line is really on,
    // not just its own flag.
    return hint && hint->hint && hint->hint->activeInHierarchy();
  }

  std::unique_ptr<GameApp> game_;
  std::unique_ptr<ScriptRunner> runner_;
};

TEST_F(CoachTest, AScriptedRunStartsWithTheCoachOff) {
  Run(kToLevel1);
  // Pressing W before E has started the engine is what raises the engine hint.
  Run({"expect coach.step null", "key W 0.3", "expect engineHint true"});
  EXPECT_TRUE(HintLineShowing());
  Run({"key E 0.1", "wait 1.2", "key W 1.5", "key C 0.1", "expect coach.step null", "expect-pref COACH_FIRST_DRIVE 0"});
}

TEST_F(CoachTest, SkipEndsTheLessonForGoodByTheButtonOrTheKey) {
  for (const char* skip : {"press GamePlayScreen OnCoachSkipButtonClick", "key Backspace 0.1"}) {
    SCOPED_TRACE(skip);
    // Both passes share one game and its prefs, so the 1 stored by the first skip must go back to
    // 0 or the second pass would have no lesson to skip.
    Run({"set-pref COACH_FIRST_DRIVE 0", "coach on"});
    Run(kToLevel1);
    Run({"expect coach.step \"engine\"", "key E 0.1", "wait 1.2", "expect coach.step \"drive\"", skip,
         "expect coach.step null", "expect-pref COACH_FIRST_DRIVE 1", "key W 1.5", "expect coach.step null"});
    Run(kRestart);
    // Looks again a second later, to catch a prompt that comes up late after the restart.
    Run({"expect coach.step null", "wait 1", "expect coach.step null"});
    // Goes home because kToLevel1 begins with a press on MainScreen, which the next pass needs.
    Run({"press GamePlayScreen OnPauseButtonClick", "wait 0.8", "press GamePausedScreen onHomeButtonClick", "wait 2.5",
         "expect-screens MainScreen", "coach off"});
  }
}

TEST_F(CoachTest, ACrashKeepsTheLessonForTheRetryAndCoachOffSilencesIt) {
  Run({"coach on"});
  Run(kToLevel1);
  // The crash takes the prompt away but leaves the pref at 0, so the lesson is still owed on the
  // retry. `coach off` also clears the step without storing the lesson as done.
  Run({"expect coach.step \"engine\"", "key E 0.1", "wait 1.2", "expect coach.step \"drive\"", "place-vehicle obstacle",
       "wait 1", "expect-screens GamePlayScreen,LevelFailedScreen", "expect coach.step null",
       "expect-pref COACH_FIRST_DRIVE 0", "wait 1.5", "key Escape 0.1", "press LevelFailedScreen OnRestartButtonClick",
       "wait 2.5", "expect-screens GamePlayScreen",
       // The engine was learnt before the crash.
       "expect coach.step \"drive\"", "coach off", "frames 1", "expect coach.step null",
       "expect-pref COACH_FIRST_DRIVE 0"});
}

TEST_F(CoachTest, WhileTheCoachSpeaksOfTheEngineTheHintOnlyPulses) {
  Run({"coach on"});
  Run(kToLevel1);
  // The engineHint flag is true both here and after the skip; only the visibility of its text line
  // differs.
  Run({"expect coach.step \"engine\"", "key W 0.3", "expect engineHint true"});
  EXPECT_FALSE(HintLineShowing());
  Run({"press GamePlayScreen OnCoachSkipButtonClick", "frames 1", "expect engineHint true"});
  EXPECT_TRUE(HintLineShowing());
}

TEST_F(CoachTest, TheSpeedReadoutGivesWayToAPromptOverItAndComesBack) {
  Run({"coach on"});
  Run(kToLevel1);
  game::GameScreen* screen = game::UIManager::Instance()->Screen(game::GameScreens::GamePlayScreen);
  engine::Transform* readout = screen->transform().Find("SpeedReadout");
  ASSERT_NE(readout, nullptr);
  Run({"expect coach.step \"engine\"", "frames 1"});
  EXPECT_FALSE(readout->gameObject()->activeInHierarchy());
  Run({"key E 0.1", "wait 1.2", "expect coach.step \"drive\""});
  // The readout has to stay hidden through the change from the engine step to the drive step, not
  // only under the first prompt.
  EXPECT_FALSE(readout->gameObject()->activeInHierarchy());
  Run({"press GamePlayScreen OnCoachSkipButtonClick", "frames 1", "expect coach.step null"});
  EXPECT_TRUE(readout->gameObject()->activeInHierarchy());
}

TEST_F(CoachTest, TheAutopilotsDriveTeachesNothing) {
  Run({"coach on"});
  Run(kToLevel1);
  // The level is passed and the prompt is gone, yet the pref stays 0: a drive by the autopilot
  // doesn't count as the lesson learnt.
  Run({"expect coach.step \"engine\"", "autopilot 120", "expect coach.step null", "expect level.passed true",
       "expect-pref COACH_FIRST_DRIVE 0"});
}

TEST_F(CoachTest, ACourseThatStartsByBackingOutTeachesReverseAtItsStart) {
  // Level 31 starts nose in to a bay in a row: its first leg is the reverse one.
  Run({"coach on", "set-pref INTERMEDIATE_LEVELS_UNLOCKED 7", "wait 3.6",
       "press MainScreen onlevelCategoryButtonClick 2", "wait 0.8",
       "press IntermediateLevelsScreen onLevelButtonClick 7", "wait 2.5", "expect level.number 31",
       "expect-pref COACH_REVERSE 0", "key E 0.1", "wait 1.2", "expect coach.step \"reverse\"", "key S 1",
       "expect vehicle.gear \"R\"", "expect coach.step null", "expect-pref COACH_REVERSE 1"});
}

// A rectangle in window pixels, y down.
struct Box {
  glm::vec2 min, max;
  // The comparisons are strict, so boxes that only share an edge don't overlap: one ending at x
  // 490 is clear of one starting there.
  bool Overlaps(const Box& o) const { return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y; }
};

// Lays the UI out first, so an object just resized or shown is measured at its new place. Corners
// 0 and 2 are diagonal opposites; taking the min and max puts them in order even if the change to
// y-down swaps top and bottom.
Box WindowBox(const engine::GameObject* object) {
  engine::UiSystem& ui = engine::Engine::Get().Service<engine::UiSystem>();
  ui.Layout();
  const auto corners = engine::RectOf(const_cast<engine::GameObject*>(object))->GetWorldCorners();
  const glm::vec2 a = ui.WorldToWindow({corners[0].x, corners[0].y});
  const glm::vec2 b = ui.WorldToWindow({corners[2].x, corners[2].y});
  return {glm::min(a, b), glm::max(a, b)};
}

TEST_F(CoachTest, EveryPromptStaysClearOfTheCarTheBayAndTheHudsControls) {
  // The coach is left off here, so the test alone decides which prompt shows.
  Run(kToLevel1);
  game::GameScreen* screen = game::UIManager::Instance()->Screen(game::GameScreens::GamePlayScreen);
  auto* coach = screen->gameObject()->GetComponent<game::FirstDriveCoach>();
  ASSERT_NE(coach, nullptr);
  // The HUD's controls that show during a drive: its own buttons, the driving controls, the minimap.
  std::vector<engine::GameObject*> roots = {screen->gameObject()};
  auto references = game::ReferenceManager::Instance();
  roots.push_back(references->rccCanvas.get());
  roots.push_back(references->miniMapanvas.get());
  std::vector<std::pair<std::string, Box>> controls;
  for (engine::GameObject* root : roots)
    for (engine::Button* b : root->GetComponentsInChildren<engine::Button>())
      if (engine::IsShowing(b)) controls.emplace_back(b->gameObject()->name, WindowBox(b->gameObject()));
  // Guards the overlap loop below, which would pass without checking anything if no controls were
  // found.
  ASSERT_GT(controls.size(), 8u);
  // In the chase view the car stands in the middle down to near the bottom edge; in every view
  // the bay lies ahead of it, up the middle of the screen.
  engine::Transform* readout = screen->transform().Find("SpeedReadout");
  ASSERT_NE(readout, nullptr);
  const Box readoutBox = WindowBox(readout->gameObject());
  // In the 1280 by 720 window both boxes centre on x 640. Between y 340 and 650 a prompt must
  // therefore end by x 490 or start from 790; at other heights the bay strip still keeps it out of
  // 540 to 740.
  const Box car{{490, 340}, {790, 650}};
  const Box bayStrip{{540, 0}, {740, 720}};
  // The index serves both as the CoachStep and as the place in `prompts`, so the two must keep the
  // same order, and a new step needs a higher bound here.
  for (int i = 0; i < 5; ++i) {
    const auto step = static_cast<game::CoachStep>(i);
    game::FirstDriveCoach::Prompt& prompt = coach->prompts[static_cast<size_t>(i)];
    for (engine::InputDevice device :
         {engine::InputDevice::Keyboard, engine::InputDevice::Gamepad, engine::InputDevice::Touch}) {
      SCOPED_TRACE(std::string(game::CoachStepName(step)) + ": " + game::WordsFor(step, device).line);
      // The wording depends on the device, so the prompt is fitted to each line before it is
      // measured.
      prompt.fit(game::WordsFor(step, device).line);
      prompt.root->SetActive(true);
      const Box box = WindowBox(prompt.root.get());
      EXPECT_GE(box.min.x, 0.0f);
      EXPECT_GE(box.min.y, 0.0f);
      EXPECT_LE(box.max.x, 1280.0f);
      EXPECT_LE(box.max.y, 720.0f);
      EXPECT_FALSE(box.Overlaps(car));
      EXPECT_FALSE(box.Overlaps(bayStrip));
      for (const auto& [name, control] : controls) EXPECT_FALSE(box.Overlaps(control)) << name;
      // The speed readout may be stood over only by a prompt it gives way to.
      if (prompt.covers.get() != readout->gameObject()) {
        EXPECT_FALSE(box.Overlaps(readoutBox)) << "the speed readout";
      }
      // Hidden again before the next case, so the prompts are measured one at a time.
      prompt.root->SetActive(false);
    }
  }
}

}  // namespace
