/*
 * Checks the ad service's timing and counters: when a requested ad arrives, what a showing
 * interstitial does to game time, and what happens with ads switched off. Frames moves the clock
 * on, and the counters tell requests, loads and shows apart.
 */
#include <gtest/gtest.h>

#include "EngineTestFixture.h"
#include "engine/ads/AdsSdk.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

class AdsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ads = &Engine::Get().Service<Ads>();
    ads->SetFillDelay(0.5);
  }
  Ads* ads = nullptr;
};

TEST_F(AdsTest, RequestsAreFilledAfterTheFillDelayAndCounted) {
  auto banner = ads->CreateBanner("b", AdSize::Leaderboard, AdPosition::Bottom);
  auto inter = ads->CreateInterstitial("i");
  banner->LoadAd(AdRequest::Default());
  inter->LoadAd(AdRequest::Default());
  EXPECT_EQ(ads->counters().requests, 2);
  Frames(10);
  // Ten frames fall short of the half-second delay; forty in all go past it.
  EXPECT_FALSE(inter->IsLoaded());
  EXPECT_FALSE(ads->bannerVisible());
  Frames(30);
  EXPECT_TRUE(inter->IsLoaded());
  EXPECT_TRUE(ads->bannerVisible());
  banner->Hide();
  EXPECT_FALSE(ads->bannerVisible());
}

TEST_F(AdsTest, AnInterstitialHoldsTheGameStillUntilClosedAndShowsOnce) {
  auto inter = ads->CreateInterstitial("i");
  inter->LoadAd(AdRequest::Default());
  Frames(40);
  double gameTime = Time::time();
  inter->Show();
  EXPECT_TRUE(ads->interstitialShowing());
  Frames(60);
  EXPECT_EQ(Time::time(), gameTime) << "game time stands still beneath the ad";
  ads->CloseInterstitial();
  Frames(1);
  EXPECT_GT(Time::time(), gameTime);
  EXPECT_FALSE(inter->IsLoaded()) << "a shown interstitial is used up";
  // A Show without a loaded ad does nothing, so the count stays at 1.
  inter->Show();
  EXPECT_EQ(ads->counters().interstitialsShown, 1);
}

TEST_F(AdsTest, SwitchedOffAdsAreAskedForButNeverArrive) {
  ads->SetEnabled(false);
  auto inter = ads->CreateInterstitial("i");
  inter->LoadAd(AdRequest::Default());
  // Three times the forty frames that are enough to fill a request in the tests above, so a short
  // wait cannot explain the missing ad.
  Frames(120);
  EXPECT_FALSE(inter->IsLoaded());
  EXPECT_EQ(ads->counters().requests, 1);
  EXPECT_EQ(ads->counters().loads, 0);
}

}  // namespace
