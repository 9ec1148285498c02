#pragma once
// The mobile ads SDK facade: initialise, a banner view, interstitials, default requests.
// The game talks to these types only; a backend decides what an ad is. On the desktop the
// backend serves the game's own house ads (DesktopAds).
//
//   auto& ads = engine::Engine::Get().Service<engine::Ads>();
//   ads.Initialize([] {});
//   auto banner = ads.CreateBanner(id, AdSize::Leaderboard, AdPosition::Bottom);
//   banner->LoadAd(AdRequest::Default());
//   auto inter = ads.CreateInterstitial(id);
//   inter->LoadAd(AdRequest::Default());
//   if (inter->IsLoaded()) inter->Show();
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/System.h"

namespace engine {

struct AdRequest {
  // No keywords, targeting or options: the default request.
  static AdRequest Default() { return {}; }
};

enum class AdSize { Leaderboard };
enum class AdPosition { Bottom };

class BannerView {
 public:
  BannerView(std::string unitId, AdSize size, AdPosition position)
      : unitId_(std::move(unitId)), size_(size), position_(position) {}
  void LoadAd(const AdRequest& request);
  void Show() { shown_ = true; }
  void Hide() { shown_ = false; }
  // What a player sees: a banner that was asked to show and has an ad to show.
  bool visible() const { return shown_ && loaded_; }
  bool shown() const { return shown_; }
  bool loaded() const { return loaded_; }
  const std::string& unitId() const { return unitId_; }
  AdSize size() const { return size_; }
  AdPosition position() const { return position_; }

 private:
  friend class Ads;
  std::string unitId_;
  AdSize size_;
  AdPosition position_;
  bool shown_ = true;  // a new banner view shows as soon as it has loaded, as SDKs do
  bool loaded_ = false;
  bool loading_ = false;
  double loadReadyAt_ = 0.0;
};

class InterstitialAd {
 public:
  explicit InterstitialAd(std::string unitId) : unitId_(std::move(unitId)) {}
  void LoadAd(const AdRequest& request);
  bool IsLoaded() const { return loaded_ && !used_; }
  void Show();
  const std::string& unitId() const { return unitId_; }
  bool used() const { return used_; }

 private:
  friend class Ads;
  std::string unitId_;
  bool loaded_ = false;
  bool loading_ = false;
  bool used_ = false;  // an interstitial is shown once
  double loadReadyAt_ = 0.0;
};

// The ad service. It fills requests after a short delay of real time, like a network would,
// holds the game still while an interstitial is up, and counts everything for automation.
class Ads : public System {
 public:
  struct Counters {
    int initializations = 0;
    int requests = 0;  // ad loads asked for (banner and interstitial)
    int loads = 0;     // ads that arrived
    int interstitialsShown = 0;
  };

  Phase phase() const override { return Phase::Ads; }
  void BeginFrame() override;

  void Initialize(std::function<void()> onComplete);
  std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size, AdPosition position);
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId);

  // Settings of the build: ads can be switched off (requests are then never filled), and the
  // fill delay is how long a request takes to arrive.
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool enabled() const { return enabled_; }
  void SetFillDelay(double seconds) { fillDelay_ = seconds; }

  bool bannerVisible() const;
  bool interstitialShowing() const { return showing_; }
  double interstitialShownAt() const { return shownAt_; }
  // Ends the interstitial on screen (its close button, or Escape).
  void CloseInterstitial();
  const Counters& counters() const { return counters_; }

  // Called by BannerView / InterstitialAd.
  void RequestLoad(BannerView& banner);
  void RequestLoad(InterstitialAd& ad);
  void OnShow(InterstitialAd& ad);

 private:
  bool enabled_ = true;
  double fillDelay_ = 0.5;
  bool showing_ = false;
  double shownAt_ = 0.0;
  std::function<void()> pendingInit_;
  std::vector<std::weak_ptr<BannerView>> banners_;
  std::vector<std::weak_ptr<InterstitialAd>> interstitials_;
  Counters counters_;
};

}  // namespace engine
