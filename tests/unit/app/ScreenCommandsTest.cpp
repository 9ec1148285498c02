/*
 * Presses buttons on the screens of a real UIManager through scripts and checks which screens show
 * afterwards. The scene registers three screen templates; their button handlers call back into
 * UIManager, so one press changes what the next command finds. Screens are addressed by the names
 * GameScreensName gives them. The failing scripts check that the error names the line, the screens
 * showing or what blocks the button.
 */
#include <gtest/gtest.h>
#include "AppTestFixture.h"

#include <filesystem>
#include <sstream>

#include "app/GameApp.h"
#include "app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiFactory.h"
#include "game/screens/GameScreen.h"
#include "game/screens/UIManager.h"

using game::GameScreen;
using game::GameScreens;
using game::GameScreensName;
using game::UIManager;

using namespace app;

namespace {

// A screen manager with three screens: the splash (a skip button that shows the main menu
// alone), the main menu (a settings button that shows settings on top) and settings (a panel
// over the whole window).
class ScreenCommandsTest : public AppTest {
 protected:
  // Returns a factory that builds the screen under the parent it is given. The lambdas capture by
  // value because they run after this call has returned; handler is copied as a pointer, which
  // works because the callers pass string literals. With a null handler the screen gets a panel
  // instead of a button, and target and alone go unused.
  static engine::Prefab ScreenTemplate(GameScreens name, const char* handler, GameScreens target, bool alone) {
    return [=](engine::Transform* parent) {
      engine::GameObject* root = engine::CreateRect(GameScreensName(name), parent, engine::RectFill());
      root->AddComponent<GameScreen>();
      if (handler) {
        engine::CreateButton("Button", &root->transform(), engine::RectCentered({200, 100}), glm::vec4(1))
            ->Bind(handler, [=] {
              // After ActivateSpecificScreen only the target shows, as when Skip replaces the
              // splash; after ActivateScreen the target joins the screens already showing, as when
              // settings open over the main menu.
              if (alone)
                UIManager::Instance()->ActivateSpecificScreen(target);
              else
                UIManager::Instance()->ActivateScreen(target);
            });
      } else {
        // Fills the window and has no handler, so while settings show it blocks presses on the
        // main menu's button underneath.
        engine::CreateImage("Panel", &root->transform(), engine::RectFill());
      }
      return root;
    };
  }

  int Run(const std::string& text) {
    auto content = [] {
      engine::Engine::Get().scenes().Register(0, "menu", [](engine::Scene&) {
        auto* ui = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
        ui->MyCanvas = [](engine::Transform* parent) { return engine::CreateCanvas("Canvas", parent); };
        // The splash is listed last, yet it is the screen that shows after the first frame.
        ui->UIScreens = {
            {GameScreens::MainScreen,
             ScreenTemplate(GameScreens::MainScreen, "onSettingsButtonClick", GameScreens::SettingsScreen, false)},
            {GameScreens::SettingsScreen,
             ScreenTemplate(GameScreens::SettingsScreen, nullptr, GameScreens::MainScreen, false)},
            {GameScreens::SplashScreen,
             ScreenTemplate(GameScreens::SplashScreen, "onSkipButtonClick", GameScreens::MainScreen, true)},
        };
      });
    };
    return RunScript(text, content);
  }
};

TEST_F(ScreenCommandsTest, ScreensArePressedAndCheckedByTheirRegisteredNames) {
  // The last two lines check the same state with the names in opposite orders: expect-screens
  // accepts them either way round, while the state lists MainScreen first.
  EXPECT_EQ(Run("frames 1\nexpect-screens SplashScreen\npress SplashScreen onSkipButtonClick\n"
                "expect-screens MainScreen\npress MainScreen onSettingsButtonClick\n"
                "expect-screens SettingsScreen,MainScreen\nexpect screens [\"MainScreen\", \"SettingsScreen\"]\n"),
            0)
      << err_.str();
}

TEST_F(ScreenCommandsTest, ScreenFailuresSayWhatShowsAndWhatIsInTheWay) {
  EXPECT_EQ(Run("frames 1\nexpect-screens MainScreen\n"), 1);
  // The part before the slash is what was expected, the part after it what was found.
  EXPECT_EQ(err_.str(), "line 2: expect-screens MainScreen: screens MainScreen / screens SplashScreen\n");
  err_.str("");
  EXPECT_EQ(Run("frames 1\npress MainScreen onSettingsButtonClick\n"), 1);
  EXPECT_NE(err_.str().find("the button Button is not showing"), std::string::npos) << err_.str();
  err_.str("");
  EXPECT_EQ(Run("frames 1\npress SplashScreen onSkipButtonClick\npress MainScreen onSettingsButtonClick\n"
                "press MainScreen onSettingsButtonClick\n"),
            1);
  EXPECT_NE(err_.str().find("line 4:"), std::string::npos) << err_.str();
  EXPECT_NE(err_.str().find("covered at its centre by a graphic that is no control"), std::string::npos) << err_.str();
  err_.str("");
  // Here the screen itself is unknown to the UIManager, which is reported before any button is
  // looked for.
  EXPECT_EQ(Run("press GarageScreen onCarButtonClick\n"), 1);
  EXPECT_NE(err_.str().find("no screen registered as GarageScreen"), std::string::npos) << err_.str();
}

}  // namespace
