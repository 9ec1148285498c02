/*
 * Follows the quit prompt from the main menu's exit button to its two answers. No closes the
 * prompt and replays the menu's panel slide, while Yes leaves a quit request on the device that
 * the test can read. Both tests must reach the main menu before calling Open.
 */
#include "ScreenFlowFixture.h"
#include "game/screens/MainScreenHandler.h"
#include "game/screens/QuitGameScreenHandler.h"

using game::GameScreens;
using game::MainScreenHandler;

namespace {

class QuitGameScreenTest : public ScreenFlowTest {
 protected:
  static MainScreenHandler& menu() { return Handler<MainScreenHandler>(GameScreens::MainScreen); }
  // Waits 0.6 seconds, or 36 frames, after the press before checking that the prompt shows.
  static void Open() {
    Press(GameScreens::MainScreen, "onExitButtonClick");
    Run(0.6f);
    ASSERT_TRUE(ui().IsShowing(GameScreens::QuitGameScreen));
  }
};

TEST_F(QuitGameScreenTest, NoHidesOnlyThePromptAndSlidesTheMenusPanelsBackFromOut) {
  ToMainMenu();
  menu().levelCategorySelected = 3;
  menu().DisplayLevelCategorySelectionImage();
  Open();
  // The count already includes the clicks made on the way here, so only the difference is
  // compared.
  const int before = clicks();
  Press(GameScreens::QuitGameScreen, "OnNoButtonClick");
  EXPECT_EQ(Showing(), Only(GameScreens::MainScreen));
  EXPECT_EQ(clicks(), before + 1);
  // No frame has run since the press, so the panel must jump to its out position at once; 0.55
  // seconds later it is back in.
  EXPECT_EQ(menu().rightSide->transform().position(), menu().rightSideOutPosition->transform().position());
  Run(0.55f);
  EXPECT_EQ(menu().rightSide->transform().position(), menu().rightSideInPosition->transform().position());
  EXPECT_TRUE(ads().bannerVisible());
  EXPECT_EQ(menu().levelCategorySelected, 3) << "the highlight is untouched";
  EXPECT_TRUE(menu().level3SelectionImage->activeSelf());
  EXPECT_FALSE(engine::Device::Get().quitRequested());
}

TEST_F(QuitGameScreenTest, YesAsksThePlatformToEndTheGame) {
  ToMainMenu();
  Open();
  const int before = clicks();
  Press(GameScreens::QuitGameScreen, "OnYesButtonClick");
  EXPECT_TRUE(engine::Device::Get().quitRequested());
  EXPECT_EQ(clicks(), before + 1);
}

}  // namespace
