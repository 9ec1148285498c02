/*
 * Simulates an ad network with a timer. A load request only marks the ad and notes when it is due;
 * BeginFrame later turns due requests into loaded ads. Showing an interstitial uses it up and
 * pauses the application until CloseInterstitial.
 */
#include "engine/ads/AdsSdk.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/time/Time.h"

namespace engine {

static Ads& Service() { return Engine::Get().Service<Ads>(); }

void BannerView::LoadAd(const AdRequest&) { Service().RequestLoad(*this); }

void InterstitialAd::LoadAd(const AdRequest&) { Service().RequestLoad(*this); }

void InterstitialAd::Show() {
  if (!IsLoaded()) return;  // an SDK shows nothing that has not arrived
  Service().OnShow(*this);
}

void Ads::Initialize(std::function<void()> onComplete) {
  ++counters_.initializations;
  // The SDK reports completion from its own schedule: here, at the next frame.
  pendingInit_ = std::move(onComplete);
}

std::shared_ptr<BannerView> Ads::CreateBanner(const std::string& unitId, AdSize size, AdPosition position) {
  auto banner = std::make_shared<BannerView>(unitId, size, position);
  // Only a weak reference is kept: the caller owns the banner, and dropping it removes the ad.
  banners_.push_back(banner);
  return banner;
}

std::shared_ptr<InterstitialAd> Ads::CreateInterstitial(const std::string& unitId) {
  auto ad = std::make_shared<InterstitialAd>(unitId);
  interstitials_.push_back(ad);
  return ad;
}

void Ads::RequestLoad(BannerView& banner) {
  ++counters_.requests;
  // The request is already counted, so with ads off `requests` rises while `loads` does not.
  if (!enabled_) return;  // no fill
  banner.loading_ = true;
  banner.loadReadyAt_ = Time::unscaledTime() + fillDelay_;
}

void Ads::RequestLoad(InterstitialAd& ad) {
  ++counters_.requests;
  if (!enabled_) return;
  ad.loading_ = true;
  ad.loadReadyAt_ = Time::unscaledTime() + fillDelay_;
}

void Ads::OnShow(InterstitialAd& ad) {
  ad.used_ = true;
  ++counters_.interstitialsShown;
  showing_ = true;
  shownAt_ = Time::unscaledTime();
  // A full-screen ad takes the device: the game stands still beneath it.
  Engine::Get().SetApplicationPaused(true);
}

void Ads::CloseInterstitial() {
  // Without this test a stray close could resume an application paused for another reason.
  if (!showing_) return;
  showing_ = false;
  Engine::Get().SetApplicationPaused(false);
}

bool Ads::bannerVisible() const {
  return std::any_of(banners_.begin(), banners_.end(), [](auto& w) {
    auto b = w.lock();
    return b && b->visible();
  });
}

void Ads::BeginFrame() {
  if (pendingInit_) {
    // Moved to a local first, so a callback that calls Initialize again does not replace the
    // function being run.
    auto done = std::move(pendingInit_);
    done();
  }
  const double now = Time::unscaledTime();
  auto fill = [&](auto& list) {
    // Expired entries go first, so lock() below yields an ad for each one left.
    list.erase(std::remove_if(list.begin(), list.end(), [](auto& w) { return w.expired(); }), list.end());
    for (auto& w : list) {
      auto ad = w.lock();
      // With the default delay of 0.5, a request made at 10.0 is filled by the first frame at 10.5
      // or later.
      if (ad->loading_ && now >= ad->loadReadyAt_) {
        ad->loading_ = false;
        ad->loaded_ = true;
        ++counters_.loads;
      }
    }
  };
  fill(banners_);
  fill(interstitials_);
}

}  // namespace engine
