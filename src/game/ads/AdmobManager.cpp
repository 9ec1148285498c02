#include "game/ads/AdmobManager.h"

#include "engine/core/Engine.h"
#include "game/core/GameManager.h"
#include "game/platform/Platform.h"

namespace game {

namespace {
engine::Ads& Sdk() { return engine::Engine::Get().Service<engine::Ads>(); }
}  // namespace

void AdmobManager::Awake() {
  if (!RegisterInstance(this, /*surviveLoads=*/true)) return;
  // The initialisation status is not looked at: requests go out without waiting for it.
  Sdk().Initialize([] {});
}

void AdmobManager::Start() {
  if (platform::IsAndroid()) {
    bannerADID = androidBannerADID;
    regularADID = androidRegularADID;
  } else if (platform::IsIPhone()) {
    bannerADID.clear();
    regularADID.clear();
  }
  RequestBannerAD();
  RequestRegularAD();
  // The regular-ad event of the game manager is this manager's to listen to.
  if (auto game = GameManager::Instance())
    regularAdListener_ = game->DisplayRegularAd.Subscribe([this] { DisplayRegularAd(); });
}

void AdmobManager::OnDestroy() {
  if (!regularAdListener_) return;
  if (auto game = GameManager::Instance()) game->DisplayRegularAd.Unsubscribe(regularAdListener_);
  regularAdListener_ = 0;
}

void AdmobManager::RequestBannerAD() {
  bannerView = Sdk().CreateBanner(bannerADID, engine::AdSize::Leaderboard, engine::AdPosition::Bottom);
  bannerView->LoadAd(engine::AdRequest::Default());
}

void AdmobManager::RequestRegularAD() {
  interstitialAd = Sdk().CreateInterstitial(regularADID);
  interstitialAd->LoadAd(engine::AdRequest::Default());
}

void AdmobManager::DisplayBannerAd() { bannerView->Show(); }

void AdmobManager::HideBannerAd() { bannerView->Hide(); }

void AdmobManager::DisplayRegularAd() { Invoke(&AdmobManager::DisplayRegularAdDelay, 1.0f); }

void AdmobManager::DisplayRegularAdDelay() {
  if (!interstitialAd->IsLoaded()) return;  // asked again at the next due moment
  interstitialAd->Show();
  RequestRegularAD();
}

}  // namespace game
