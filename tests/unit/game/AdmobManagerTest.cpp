/*
 * Checks how the ad manager requests, shows and renews its ads, using the engine's own ads service
 * and its counters. SetUp only registers a menu scene holding a GameManager and an AdmobManager;
 * Start picks the platform, loads the scene and runs one frame, so a test can change the fill
 * delay in between. Time passes only through Run, at 60 frames a second, and the frame counts are
 * chosen around the fill delay and the one-second wait before an interstitial.
 */
#include <gtest/gtest.h>

#include "engine/ads/AdsSdk.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/device/Device.h"
#include "game/ads/AdmobManager.h"
#include "game/core/GameManager.h"

using namespace engine;

namespace {

// Reports a chosen platform and ignores the other requests, so a test can pose as a phone without
// opening anything.
class PlatformOf final : public DeviceBackend {
 public:
  explicit PlatformOf(RuntimePlatform p) : platform_(p) {}
  void SetScreenSaverEnabled(bool) override {}
  void OpenURL(const std::string&) override {}
  RuntimePlatform Platform() const override { return platform_; }

 private:
  RuntimePlatform platform_;
};

class AdmobManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    ads = &Engine::Get().Service<Ads>();
    // Half a second is 30 frames, so the Run(40) used in the tests is enough for both ads to
    // arrive.
    ads->SetFillDelay(0.5);
    Engine::Get().scenes().Register(0, "menu", [](Scene&) {
      GameObject::Create("GameManager")->AddComponent<game::GameManager>();
      auto* admob = GameObject::Create("AdmobManager")->AddComponent<game::AdmobManager>();
      admob->androidBannerADID = "android-banner";
      admob->androidRegularADID = "android-interstitial";
    });
  }
  void TearDown() override { Engine::Reset(); }
  void Start(RuntimePlatform platform = RuntimePlatform::Desktop) {
    // The backend goes in before the scene is loaded, because the manager picks its ad identifiers
    // by platform when it starts.
    Device::Get().SetBackend(std::make_unique<PlatformOf>(platform));
    Engine::Get().scenes().LoadScene(0);
    Run(1);
    admob = game::AdmobManager::Instance().get();
    ASSERT_NE(admob, nullptr);
  }
  static void Run(int frames) {
    for (int i = 0; i < frames; ++i) Engine::Get().Frame(1 / 60.0f);
  }
  Ads* ads = nullptr;
  game::AdmobManager* admob = nullptr;
};

TEST_F(AdmobManagerTest, StartInitialisesOnceAndRequestsABottomBannerAndAnInterstitial) {
  Start();
  EXPECT_EQ(ads->counters().initializations, 1);
  // Only one frame has run, far less than the fill delay, so neither ad can have arrived yet.
  EXPECT_EQ(ads->counters().requests, 2) << "both requests go out without waiting for the SDK";
  ASSERT_TRUE(admob->bannerView && admob->interstitialAd);
  EXPECT_EQ(admob->bannerView->size(), AdSize::Leaderboard);
  EXPECT_EQ(admob->bannerView->position(), AdPosition::Bottom);
  Run(40);
  EXPECT_TRUE(ads->bannerVisible());
  EXPECT_TRUE(admob->interstitialAd->IsLoaded());
}

TEST_F(AdmobManagerTest, TheAdUnitIdentifiersFollowThePlatform) {
  struct Case {
    RuntimePlatform platform;
    const char* banner;
    const char* interstitial;
  };
  for (const Case& c : {Case{RuntimePlatform::Android, "android-banner", "android-interstitial"},
                        Case{RuntimePlatform::IPhonePlayer, "", ""}, Case{RuntimePlatform::Desktop, "", ""}}) {
    SCOPED_TRACE(RuntimePlatformName(c.platform));
    // Called by hand to get a new engine for each platform; otherwise the manager of the previous
    // round would live on with its old identifiers.
    SetUp();
    Start(c.platform);
    EXPECT_EQ(admob->bannerADID, c.banner);
    EXPECT_EQ(admob->regularADID, c.interstitial);
    EXPECT_EQ(admob->bannerView->unitId(), c.banner);
    EXPECT_EQ(admob->interstitialAd->unitId(), c.interstitial) << "requests are made even with no identifier";
  }
}

TEST_F(AdmobManagerTest, TheBannerIsShownAndHiddenWithoutNewRequests) {
  Start();
  Run(40);
  admob->HideBannerAd();
  EXPECT_FALSE(ads->bannerVisible());
  admob->DisplayBannerAd();
  EXPECT_TRUE(ads->bannerVisible());
  // Still the two requests from the start: hiding keeps the banner, and showing it again reuses
  // it.
  EXPECT_EQ(ads->counters().requests, 2);
}

TEST_F(AdmobManagerTest, AnInterstitialStillLoadingIsNeitherShownNorRequestedAgain) {
  ads->SetFillDelay(3.0);
  Start();
  // Keeps the first interstitial at hand, to tell later whether the manager still holds it or has
  // replaced it.
  auto held = admob->interstitialAd;
  admob->DisplayRegularAd();
  // About 1.2 s since the start: the one-second wait is over, but the ad needs 3 s, so the check
  // finds it still loading.
  Run(70);
  EXPECT_EQ(ads->counters().interstitialsShown, 0);
  EXPECT_EQ(ads->counters().requests, 2);
  EXPECT_EQ(admob->interstitialAd, held);

  // Brings the total to 191 frames, about 3.2 s, just past the fill delay.
  Run(120);  // it has arrived: the next due moment asks the same interstitial again
  ASSERT_TRUE(held->IsLoaded());
  admob->DisplayRegularAd();
  // 54 frames are 0.9 s and the 8 after them make 1.03 s, so the ad must appear between the two
  // checks.
  Run(54);
  EXPECT_FALSE(ads->interstitialShowing()) << "not before one second";
  Run(8);
  EXPECT_TRUE(ads->interstitialShowing());
  EXPECT_EQ(ads->counters().requests, 3) << "a fresh interstitial is requested at once";
  EXPECT_NE(admob->interstitialAd, held);
}

TEST_F(AdmobManagerTest, TwoCallsWithinASecondShowOneAdAndRequestOneMore) {
  Start();
  Run(40);
  admob->DisplayRegularAd();
  Run(20);
  admob->DisplayRegularAd();
  // 65 frames after the first call, so its ad is up, while the second call's wait has 15 frames to
  // go.
  Run(45);
  EXPECT_TRUE(ads->interstitialShowing());
  ads->CloseInterstitial();
  // The second check falls at about frame 80 after the first call. The replacement, requested at
  // about frame 60, needs 30 frames to load and is not ready until about frame 90.
  Run(30);
  EXPECT_EQ(ads->counters().interstitialsShown, 1) << "the second check found the new one still loading";
  EXPECT_EQ(ads->counters().requests, 3);
}

TEST_F(AdmobManagerTest, TheGameManagersRegularAdEventBringsTheInterstitial) {
  Start();
  Run(40);
  game::GameManager::Instance()->DisplayRegularAd.Raise();
  // One frame more than the second the manager waits.
  Run(61);
  EXPECT_EQ(ads->counters().interstitialsShown, 1);
}

TEST_F(AdmobManagerTest, ReloadingTheMenuSceneMakesNoSecondSetOfAds) {
  Start();
  Run(40);
  // The scene's builder runs again and makes a second manager. It must give way to the first
  // without initialising the SDK or requesting ads, which the unchanged counters show.
  Engine::Get().scenes().LoadScene(0);
  Run(2);
  EXPECT_EQ(game::AdmobManager::Instance().get(), admob);
  EXPECT_EQ(ads->counters().initializations, 1);
  EXPECT_EQ(ads->counters().requests, 2);
  game::GameManager::Instance()->DisplayRegularAd.Raise();
  Run(61);
  EXPECT_EQ(ads->counters().interstitialsShown, 1) << "one listener, not one per load";
}

}  // namespace
