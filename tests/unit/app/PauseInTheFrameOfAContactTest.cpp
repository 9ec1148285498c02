// The pause button's release and the car's first touch of an obstacle in the same frame: the
// pause wins, nothing fails behind the pause screen, and the contact comes when the game
// resumes, with the game running. (Before, the level failed under the pause and the failed
// screen's buttons left the whole game at time scale 0.)
#include <gtest/gtest.h>
#include "AppTestFixture.h"

#include <filesystem>
#include <sstream>

#include "app/GameApp.h"
#include "app/GameInvariants.h"
#include "app/ScriptCommand.h"
#include "app/ScriptRunner.h"
#include "content/GameContent.h"
#include "content/levels/VehiclePlacement.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/store/Settings.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiQueries.h"
#include "game/core/GameManager.h"
#include "game/screens/UIManager.h"

using game::GameManager;
using game::GameScreens;
using game::UIManager;

using namespace app;

namespace {

class PauseInTheFrameOfAContact : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    options_.seed = 3;
  }
  void Run(ScriptRunner& runner, const std::string& line) {
    const ParsedLine parsed = ParseScriptLine(line, 1);
    ASSERT_TRUE(std::holds_alternative<ScriptCommand>(parsed)) << line;
    const ScriptRunner::Outcome outcome = runner.Execute(std::get<ScriptCommand>(parsed));
    ASSERT_EQ(outcome.kind, ScriptRunner::Outcome::Kind::Done)
        << line << ": " << outcome.expected << " / " << outcome.found;
  }
  static bool Shows(GameScreens s) { return UIManager::Instance()->IsShowing(s); }
};

TEST_F(PauseInTheFrameOfAContact, ThePauseWinsAndTheContactComesAfterResuming) {
  GameApp game(options_);
  ASSERT_FALSE(game.Start(content::RegisterGameContent));
  std::ostringstream out, err;
  ScriptRunner runner(game, out, err);
  for (const char* line :
       {"wait 3.6", "press MainScreen onlevelCategoryButtonClick 1", "wait 0.6",
        "press BeginnerLevelsScreen onLevelButtonClick 1", "wait 2.5", "expect-screens GamePlayScreen"})
    Run(runner, line);

  // The pause button goes down, then comes up in the frame the car first touches a cone.
  engine::GameObject* hud = UIManager::Instance()->Screen(GameScreens::GamePlayScreen)->gameObject();
  engine::Button* pause = engine::FindButton(hud, "OnPauseButtonClick");
  ASSERT_NE(pause, nullptr);
  const glm::vec2 at = engine::WindowCenter(*engine::RectOf(pause->gameObject()));
  auto& input = engine::Input::Service();
  input.MouseButton(0, true, at);
  game.Frame();
  ASSERT_EQ(content::PlaceVehicle(content::VehiclePlacement::Obstacle), "");
  input.MouseButton(0, false, at);
  game.Frame();
  game.Frame();

  EXPECT_TRUE(Shows(GameScreens::GamePausedScreen));
  EXPECT_FALSE(Shows(GameScreens::LevelFailedScreen));
  EXPECT_FALSE(GameManager::Instance()->isLevelFailed);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_FALSE(GameInvariants().Check());

  Run(runner, "press GamePausedScreen onResumeButtonClick");
  Run(runner, "frames 3");
  EXPECT_TRUE(Shows(GameScreens::LevelFailedScreen));
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(GameInvariants().Check());
}

}  // namespace
