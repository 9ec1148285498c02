/*
 * Steps start-up through time and checks which screen shows and whether the ad banner is visible
 * on either side of the change to the main menu.
 */
#include "ScreenFlowFixture.h"
#include "game/screens/SplashScreenHandler.h"

namespace {

using SplashScreenTest = ScreenFlowTest;

TEST_F(SplashScreenTest, StartUpShowsTheNoticeAloneWithTheBannerHiddenThenTheMainMenuAfterThreeSeconds) {
  Frames(1);
  EXPECT_EQ(Showing(), Only(game::GameScreens::SplashScreen));
  auto& splash = Handler<game::SplashScreenHandler>(game::GameScreens::SplashScreen);
  EXPECT_EQ(splash.copyrightsText->text, "\xC2\xA9 2031 Test Maker. All rights reserved.");

  Run(2.8f);
  EXPECT_EQ(Showing(), Only(game::GameScreens::SplashScreen));
  EXPECT_TRUE(ads().counters().loads >= 1) << "the banner has arrived by now";
  EXPECT_FALSE(ads().bannerVisible()) << "the splash hides it";

  // Together with the 2.8 s above this makes 3.05 s, so the two checks close in on the
  // three-second mark.
  Run(0.25f);
  EXPECT_EQ(Showing(), Only(game::GameScreens::MainScreen));
  EXPECT_TRUE(ads().bannerVisible()) << "the main menu shows it";
}

}  // namespace
