#pragma once
// HouseAds: what the desktop ads backend shows. With no ad network on a desktop, the game
// promotes itself: the banner is a strip at the bottom of the window (the leaderboard size,
// scaled like the screens) and the interstitial covers the whole window. The game stands
// still beneath an interstitial (Ads holds the application paused); its close button appears
// after two seconds of real time, and Escape dismisses it at any moment.
//
//   auto& house = engine::Engine::Get().Service<engine::HouseAds>();
//   house.SetCreatives({{"EXPERT LEVELS", "24 tight squeezes", "IN THE MAIN MENU", icons::Trophy, red, yellow}});
//
// - Creatives are the game's to give (content); with none, a plain "Ad" card is drawn.
// - The banner shows one creative and moves on to the next every kBannerRotateSeconds; each
//   interstitial shows the creative after the previous one.
// - Layouts are in window pixels (top-left origin); Build() gives the same list headless.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/System.h"
#include "engine/render/UiDrawList.h"

namespace engine {

struct HouseAd {
  std::string headline;                        // the thing promoted, in capitals: "EXPERT LEVELS"
  std::string body;                            // one line on why
  std::string tagline;                         // where to find it: "IN THE MAIN MENU"
  uint32_t icon = 0;                           // a Font Awesome codepoint
  glm::vec4 color{0.12f, 0.53f, 0.9f, 1.0f};   // the ad's ground
  glm::vec4 accent{1.0f, 0.79f, 0.16f, 1.0f};  // icon disc and highlights
};

class HouseAds : public System {
 public:
  static constexpr float kCloseDelaySeconds = 2.0f;
  static constexpr float kBannerRotateSeconds = 15.0f;
  // Leaderboard banner, in units of the 1280 x 720 reference layout.
  static constexpr float kBannerWidth = 728.0f;
  static constexpr float kBannerHeight = 90.0f;
  // Ads draw over every screen; the interstitial over the banner.
  static constexpr int kBannerSortingOrder = 30000;
  static constexpr int kInterstitialSortingOrder = 31000;

  // After the ads service has filled its requests, before the game reads the frame's input.
  Phase phase() const override { return Phase::HouseAds; }
  void BeginFrame() override;
  void Render() override;

  void SetCreatives(std::vector<HouseAd> creatives) { creatives_ = std::move(creatives); }
  const std::vector<HouseAd>& creatives() const { return creatives_; }

  // What is on screen now.
  const HouseAd* bannerCreative() const;
  const HouseAd* interstitialCreative() const;
  bool closeButtonVisible() const;
  // Seconds left before the close button appears (0 once it has).
  float closeCountdown() const;

  UiRect BannerRect(glm::vec2 windowSize) const;
  UiRect CloseButtonRect(glm::vec2 windowSize) const;
  // Everything the ads draw this frame: the banner list and the interstitial list.
  std::vector<UiDrawList> Build(glm::vec2 windowSize) const;

  // The window the layouts are for: the renderer's, or the reference size when headless.
  static glm::vec2 WindowSize();

 private:
  const HouseAd* Creative(int index) const;
  void BuildBanner(UiDrawList& list, glm::vec2 window, const HouseAd& ad) const;
  void BuildInterstitial(UiDrawList& list, glm::vec2 window, const HouseAd& ad) const;

  std::vector<HouseAd> creatives_;
};

}  // namespace engine
