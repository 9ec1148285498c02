#pragma once
// AdmobManager: when the game asks for which ad. One banner at the bottom for the whole run,
// shown and hidden by the screens; one interstitial kept loaded and shown one second after the
// game manager's DisplayRegularAd event, replaced by a fresh one after each show.
//
// - DisplayBannerAd / HideBannerAd: show or hide the banner; they neither create nor reload it.
// - DisplayRegularAd: one check one second later per call; nothing is merged. An interstitial
//   that has not arrived is neither shown nor re-requested.
// The Android ad unit identifiers are build settings, filled in by the scene.
#include <memory>
#include <string>

#include "engine/ads/AdsSdk.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SingleInstance.h"
#include "engine/events/Event.h"

namespace game {

class AdmobManager : public engine::Behaviour, public engine::SingleInstance<AdmobManager> {
 public:
  // Where the game makes it: named when Instance() is used before that.
  static constexpr const char* instanceMadeIn =
      "the scene builder that makes the managers (see BuildMenuScene in src/content/scenes/MenuScene.cpp)";
  std::shared_ptr<engine::BannerView> bannerView;
  std::shared_ptr<engine::InterstitialAd> interstitialAd;
  std::string bannerADID;
  std::string regularADID;

  // Build settings: the identifiers used on Android.
  std::string androidBannerADID;
  std::string androidRegularADID;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void DisplayBannerAd();
  void HideBannerAd();
  void DisplayRegularAd();

 private:
  void RequestBannerAD();
  void RequestRegularAD();
  void DisplayRegularAdDelay();

  engine::Event<>::Token regularAdListener_ = 0;
};

}  // namespace game
