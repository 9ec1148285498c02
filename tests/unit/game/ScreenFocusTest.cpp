/*
 * Checks which button has the keyboard and pad focus after a screen opens. Screens are shown
 * through the UI manager, a couple of frames run, and the focused button is identified by its
 * first click binding. The pause screen is also opened over the gameplay screen, which takes no
 * focus itself.
 */
#include <gtest/gtest.h>

#include "ScreenFlowFixture.h"
#include "engine/ui/UiFocus.h"

namespace {

using game::GameScreens;

class ScreenFocusTest : public ScreenFlowTest {
 protected:
  static engine::UiFocus& focus() { return engine::Engine::Get().Service<engine::UiFocus>(); }
  // Null when nothing is focused, when the focused thing is not a button, or when the button has
  // no binding. The pointer refers into the button, so it is used before further frames run.
  static const engine::ClickBinding* Focused() {
    auto* b = dynamic_cast<engine::Button*>(focus().focused());
    return b && !b->onClick.empty() ? &b->onClick.front() : nullptr;
  }
};

TEST_F(ScreenFocusTest, EachScreenThatOpensFocusesItsMainButton) {
  struct Case {
    GameScreens screen;
    bool alone;  // shown alone (ActivateSpecificScreen) or over the main menu
    const char* handler;
    std::optional<int> argument;
  };
  // The argument picks one button among several with the same handler: level lists must focus
  // level 1, not just some level button.
  const Case cases[] = {
      {GameScreens::MainScreen, true, "onlevelCategoryButtonClick", 1},
      {GameScreens::GarageScreen, true, "onPlayButtonClick", std::nullopt},
      {GameScreens::BeginnerLevelsScreen, false, "onLevelButtonClick", 1},
      {GameScreens::ExpertLevelsScreen, false, "onLevelButtonClick", 1},
      {GameScreens::SettingsScreen, false, "onCloseButtonClick", std::nullopt},
      {GameScreens::AboutUsScreen, false, "onCloseButtonClick", std::nullopt},
      {GameScreens::QuitGameScreen, false, "OnNoButtonClick", std::nullopt},
      {GameScreens::GamePausedScreen, false, "onResumeButtonClick", std::nullopt},
      {GameScreens::LevelPassedScreen, false, "OnNextButtonClick", std::nullopt},
      {GameScreens::LevelFailedScreen, false, "OnRestartButtonClick", std::nullopt},
  };
  ToMainMenu();
  for (const Case& c : cases) {
    SCOPED_TRACE(game::GameScreensName(c.screen));
    // Starts each case from the menu alone, so neither a screen nor a focus left by the previous
    // case can satisfy the next one.
    ui().ActivateSpecificScreen(GameScreens::MainScreen);
    Frames(2);
    if (c.alone)
      ui().ActivateSpecificScreen(c.screen);
    else
      ui().ActivateScreen(c.screen);
    Frames(2);
    // Makes sure the screen really is on top first; otherwise a wrong focus below would only be a
    // symptom.
    ASSERT_EQ(ui().TopmostScreen(), c.screen);
    const engine::ClickBinding* b = Focused();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->handler, c.handler);
    EXPECT_EQ(b->argument, c.argument);
  }
}

// With the gameplay screen alone there is not even a root to move the focus within, so keys are
// left to the driving.
TEST_F(ScreenFocusTest, TheHudTakesNoFocusAndAScreenOverItDoes) {
  ToMainMenu();
  ui().ActivateSpecificScreen(GameScreens::GamePlayScreen);
  Frames(2);
  EXPECT_EQ(focus().root(), nullptr);
  EXPECT_EQ(focus().focused(), nullptr);
  // Shown over the gameplay screen, which stays active beneath, so the focus must come from the
  // topmost screen.
  ui().ActivateScreen(GameScreens::GamePausedScreen);
  Frames(2);
  ASSERT_NE(Focused(), nullptr);
  EXPECT_EQ(Focused()->handler, "onResumeButtonClick");
}

}  // namespace
