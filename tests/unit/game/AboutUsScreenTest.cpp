/*
 * Drives the About Us screen as a player would, by pressing named button handlers and letting time
 * run, then reads the results from the UI, the device and the share service. Each test goes to the
 * main menu and opens the screen from there. The panel's scale serves as the measure of its
 * opening and closing animation. Links are checked against the device's list of opened addresses,
 * and sharing against the last request the share sheet received.
 */
#include "ScreenFlowFixture.h"
#include "engine/share/Share.h"
#include "game/screens/AboutUsScreenHandler.h"
#include "game/screens/MainScreenHandler.h"

using game::AboutUsScreenHandler;
using game::GameScreens;
using game::MainScreenHandler;

namespace {

class AboutUsScreenTest : public ScreenFlowTest {
 protected:
  static AboutUsScreenHandler& about() { return Handler<AboutUsScreenHandler>(GameScreens::AboutUsScreen); }
  static MainScreenHandler& menu() { return Handler<MainScreenHandler>(GameScreens::MainScreen); }
  static float scale() { return about().AboutUsPanel->transform().localScale().x; }
  // Opened from the main menu; the panel is just starting to grow.
  static void Open() {
    // The half second lets the menu give way before the new screen shows; the extra frame starts
    // the panel's growth. A failed ASSERT here leaves only this helper, and the calling test runs
    // on.
    Press(GameScreens::MainScreen, "onAboutUsButtonClick");
    Run(0.5f);
    Frames(1);
    ASSERT_TRUE(ui().IsShowing(GameScreens::AboutUsScreen));
  }
  static const std::vector<std::string>& opened() { return engine::Device::Get().openedAddresses(); }
};

TEST_F(AboutUsScreenTest, ThePanelGrowsFromNothingEveryTimeTheScreenOpens) {
  ToMainMenu();
  // The second round catches a panel that keeps its scale from the first.
  for (int opening = 0; opening < 2; ++opening) {
    SCOPED_TRACE(opening);
    Open();
    EXPECT_LT(scale(), 0.1f);
    // A quarter second in, the panel is about half grown; after 0.55 s it must be at exactly full
    // size.
    Run(0.25f);
    EXPECT_GT(scale(), 0.3f);
    EXPECT_LT(scale(), 0.7f);
    Run(0.3f);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    Press(GameScreens::AboutUsScreen, "onCloseButtonClick");
    Run(0.25f);
    EXPECT_LT(scale(), 0.7f) << "it shrinks away";
    // The screen has to stay up while the panel shrinks, or the animation would not be seen.
    EXPECT_TRUE(ui().IsShowing(GameScreens::AboutUsScreen));
    Run(0.3f);
    EXPECT_FALSE(ui().IsShowing(GameScreens::AboutUsScreen));
    EXPECT_TRUE(ui().IsShowing(GameScreens::MainScreen));
    // Gives the menu's panels time to arrive, so the next round also starts from a menu at rest.
    Run(0.55f);
    EXPECT_EQ(menu().leftSide->transform().position(), menu().leftSideInPosition->transform().position())
        << "the menu's panels slid back in";
  }
}

TEST_F(AboutUsScreenTest, ALinkOpensItsAddressWithTheClickAndTheScreenStaysOpen) {
  ToMainMenu();
  Open();
  // Longer than the growth, so the full-scale check after each link is not disturbed by the
  // opening.
  Run(0.6f);
  const std::pair<const char*, std::string> links[] = {
      {"onPrivacyPolicyButtonClick", TestSettings().privacyPolicyAddress},
      {"onMoreGamesButtonClick", TestSettings().moreGamesAddress},
      {"onFbButtonClick", TestSettings().facebookAddress},
      {"onLinkedinButtonClick", TestSettings().linkedinAddress},
  };
  for (auto& [handler, address] : links) {
    SCOPED_TRACE(handler);
    const int before = clicks();
    Press(GameScreens::AboutUsScreen, handler);
    // Calling back() on an empty list is undefined, so the test must stop here if nothing was
    // opened.
    ASSERT_FALSE(opened().empty());
    EXPECT_EQ(opened().back(), address);
    EXPECT_EQ(clicks(), before + 1);
    Run(0.5f);
    EXPECT_TRUE(ui().IsShowing(GameScreens::AboutUsScreen));
    EXPECT_FLOAT_EQ(scale(), 1.0f);
  }
  // One address per press: a handler that opened its link twice would pass the checks above but
  // not this one.
  EXPECT_EQ(opened().size(), 4u);
}

TEST_F(AboutUsScreenTest, TheShareSheetGetsTheMakersNameAndExactlyTheStorePageAddress) {
  ToMainMenu();
  Open();
  Run(0.6f);
  const int before = clicks();
  Press(GameScreens::AboutUsScreen, "onShareButtonClick");
  const engine::ShareSheet& sheet = engine::Engine::Get().Service<engine::ShareSheet>();
  ASSERT_NE(sheet.last(), nullptr);
  EXPECT_EQ(sheet.last()->subject, "ZENOVAR");
  EXPECT_EQ(sheet.last()->text, TestSettings().storePageAddress);
  EXPECT_EQ(sheet.count(), 1);
  EXPECT_EQ(clicks(), before + 1);
  EXPECT_TRUE(ui().IsShowing(GameScreens::AboutUsScreen));
}

}  // namespace
