/*
 * Shows interstitials and banners through the Ads service and checks what HouseAds makes of them:
 * when an interstitial may be closed and by what, where the banner sits and when its creative
 * changes, and whether the UI beneath still gets presses. A test creates an ad, loads it and steps
 * frames past the fill delay before it can be shown. Key, mouse and pad changes go into
 * InputSystem and are followed by a frame before their effect is checked. Time passes only as
 * frames of 1/60 second, so two seconds of countdown are 120 frames.
 */
#include <gtest/gtest.h>

#include "EngineTestFixture.h"
#include "engine/ads/AdsSdk.h"
#include "engine/ads/HouseAds.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiQueries.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

class HouseAdsTest : public EngineTest {
 protected:
  void SetUp() override {
    // Must come first: it resets the engine, and the service pointers fetched below have to belong
    // to the new one.
    EngineTest::SetUp();
    ads = &Engine::Get().Service<Ads>();
    house = &Engine::Get().Service<HouseAds>();
    input = &Engine::Get().Service<InputSystem>();
    // A tenth of a second is 6 frames; the Run(0.2f) after each load steps 12, enough for the ad
    // to arrive.
    ads->SetFillDelay(0.1);
    // The order counts: the tests expect the first creative at the start and the second after one
    // banner rotation.
    house->SetCreatives({{"BEGINNER LEVELS", "easy", "IN THE MAIN MENU", 0xf1b9, {0, 0.6f, 0.2f, 1}, {1, 1, 1, 1}},
                         {"GARAGE", "paint", "IN THE MAIN MENU", 0xf1fc, {0, 0.3f, 0.9f, 1}, {1, 1, 1, 1}}});
  }
  static void Run(float seconds) { Seconds(seconds); }
  void ShowInterstitial() {
    inter = ads->CreateInterstitial("i");
    inter->LoadAd(AdRequest::Default());
    Run(0.2f);
    ASSERT_TRUE(inter->IsLoaded());
    inter->Show();
  }
  // Press and release get a frame each, so one click moves the countdown on by two frames.
  void Click(glm::vec2 at) {
    input->MouseButton(0, true, at);
    Run(1 / 60.0f);
    input->MouseButton(0, false, at);
    Run(1 / 60.0f);
  }
  Ads* ads = nullptr;
  HouseAds* house = nullptr;
  InputSystem* input = nullptr;
  std::shared_ptr<InterstitialAd> inter;
};

TEST_F(HouseAdsTest, TheCloseButtonAppearsAfterTwoSecondsAndOnlyThenCloses) {
  ShowInterstitial();
  const glm::vec2 window{1280, 720};
  // The button's place can be asked for before it is visible, which lets the test press there too
  // early.
  const glm::vec2 closeAt = house->CloseButtonRect(window).center();
  EXPECT_STREQ(house->interstitialCreative()->headline.c_str(), "BEGINNER LEVELS");

  Run(1.0f);
  EXPECT_FALSE(house->closeButtonVisible());
  EXPECT_NEAR(house->closeCountdown(), 1.0f, 0.05f);
  Click(closeAt);
  EXPECT_TRUE(ads->interstitialShowing()) << "no close button to press yet";

  // With the early click's two frames this makes 60 + 2 + 60 = 122 frames, just past the two
  // seconds.
  Run(1.0f);
  EXPECT_TRUE(house->closeButtonVisible());
  Click({100, 600});
  EXPECT_TRUE(ads->interstitialShowing()) << "a press elsewhere on the ad does not close it";
  Click(closeAt);
  EXPECT_FALSE(ads->interstitialShowing());
  EXPECT_FALSE(Engine::Get().applicationPaused());
}

TEST_F(HouseAdsTest, EscapeDismissesTheInterstitialAtOnce) {
  ShowInterstitial();
  // Only 15 frames in, long before the close button would appear.
  Run(0.25f);
  input->KeyChange(Key::Escape, true);
  Run(1 / 60.0f);
  EXPECT_FALSE(ads->interstitialShowing());
  input->KeyChange(Key::Escape, false);
}

TEST_F(HouseAdsTest, APadsBackButtonsDismissTheInterstitialAsEscapeDoes) {
  input->GamepadConnected(true, "pad");
  for (GamepadButton back : {GamepadButton::B, GamepadButton::Back}) {
    ShowInterstitial();
    Run(0.25f);
    // A is the counter-check: it must leave the ad open, or closing on back would prove little.
    input->GamepadButtonChange(GamepadButton::A, true);
    Run(1 / 60.0f);
    EXPECT_TRUE(ads->interstitialShowing()) << "only back closes it";
    input->GamepadButtonChange(GamepadButton::A, false);
    input->GamepadButtonChange(back, true);
    Run(1 / 60.0f);
    EXPECT_FALSE(ads->interstitialShowing());
    // Released and given a frame, so that the next round starts with no button held and shows an
    // interstitial of its own.
    input->GamepadButtonChange(back, false);
    Run(1 / 60.0f);
  }
}

TEST_F(HouseAdsTest, TheCountdownRunsOnRealTimeWhileTheGameIsHeldStill) {
  // Set before the ad is loaded, so the fill delay has to pass at time scale zero as well as the
  // countdown.
  Time::SetTimeScale(0.0f);
  ShowInterstitial();
  const double gameTime = Time::time();
  Run(2.0f);
  EXPECT_TRUE(house->closeButtonVisible());
  EXPECT_EQ(Time::time(), gameTime);
}

TEST_F(HouseAdsTest, TheBannerSitsAtTheBottomCentreScaledWithTheWindowAndRotatesCreatives) {
  auto banner = ads->CreateBanner("b", AdSize::Leaderboard, AdPosition::Bottom);
  EXPECT_TRUE(house->Build({1280, 720}).empty()) << "nothing before the banner has loaded";
  banner->LoadAd(AdRequest::Default());
  Run(0.2f);
  ASSERT_NE(house->bannerCreative(), nullptr);
  EXPECT_EQ(house->bannerCreative()->headline, "BEGINNER LEVELS");

  // The second window is 1.5 times the first, so the banner must be 1.5 times as high while still
  // touching the bottom edge and centred.
  for (glm::vec2 window : {glm::vec2{1280, 720}, glm::vec2{1920, 1080}}) {
    UiRect r = house->BannerRect(window);
    EXPECT_FLOAT_EQ(r.y + r.h, window.y);
    EXPECT_FLOAT_EQ(r.x + r.w * 0.5f, window.x * 0.5f);
    EXPECT_FLOAT_EQ(r.h, HouseAds::kBannerHeight * window.y / 720.0f);
  }
  ASSERT_EQ(house->Build({1280, 720}).size(), 1u);
  EXPECT_EQ(house->Build({1280, 720})[0].sortingOrder, HouseAds::kBannerSortingOrder);

  // The banner has already been up for part of the 0.2 seconds above, so this passes one rotation
  // without reaching a second.
  Run(HouseAds::kBannerRotateSeconds);
  EXPECT_EQ(house->bannerCreative()->headline, "GARAGE");
  banner->Hide();
  EXPECT_EQ(house->bannerCreative(), nullptr);
}

TEST_F(HouseAdsTest, NothingBeneathAShowingInterstitialTakesAPress) {
  Engine::Get().Service<UiSystem>().SetScreenSize({1280, 720});
  GameObject* canvas = CreateCanvas("Canvas", nullptr, 0, {1280, 720});
  int clicks = 0;
  Button* button = CreateButton("Play", &canvas->transform(), RectCentered({300, 100}), glm::vec4(1.0f));
  button->Bind("onPlay", [&clicks] { ++clicks; });
  Run(1 / 60.0f);
  const glm::vec2 at = WindowCenter(*RectOf(button->gameObject()));
  auto& ui = Engine::Get().Service<UiInput>();

  ShowInterstitial();
  // Past the two seconds, so the button beneath must stay out of reach even once the ad can be
  // closed.
  Run(2.5f);
  ui.Tap(at);
  EXPECT_EQ(clicks, 0);
  // Closed through the service rather than by a click, so no press of the test's own can reach the
  // button.
  ads->CloseInterstitial();
  Run(1 / 60.0f);
  // The same tap at the same point now counts, which shows that the ad stopped the first one and
  // not a bad position.
  ui.Tap(at);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
