/*
 * Builds three JSON reports, on the background track, the desktop ads and the stored stars, and
 * hands the builders to the state registry under fixed names. The registry receives functions
 * rather than results, so a report reads the live objects when it is called. The music and ad
 * reports are null while the object they read is absent.
 */
#include "content/GameSnapshot.h"

#include <nlohmann/json.hpp>

#include "engine/ads/HouseAds.h"
#include "engine/core/Engine.h"
#include "engine/device/StateRegistry.h"
#include "game/audio/AudioManager.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelStars.h"

namespace content {

using game::AudioManager;
using game::Track;

namespace {

const char* TrackName(Track track) {
  switch (track) {
    case Track::MianMenu: return "MianMenu";
    case Track::Garage: return "Garage";
    case Track::BeginnerCategory: return "BeginnerCategory";
    case Track::IntermediateCategory: return "IntermediateCategory";
    case Track::AdvanceCategory: return "AdvanceCategory";
    case Track::ExpertCategory: return "ExpertCategory";
  }
  return "unknown";
}

nlohmann::json Music() {
  auto audio = AudioManager::Instance();
  // Guards the dereference below; the nullptr becomes a JSON null.
  if (!audio || !audio->backgroundTrackAudioSource) return nullptr;
  const engine::AudioSource& source = *audio->backgroundTrackAudioSource;
  // A list made only of pairs that begin with a text becomes a JSON object; an entry of another
  // shape would turn the whole into an array.
  return {{"track", TrackName(audio->currentTrack)},
          {"clip", source.clip() ? nlohmann::json(source.clip()->name()) : nlohmann::json()},
          {"playing", source.isPlaying()},
          {"muted", source.mute()},
          {"volume", source.volume()},
          {"position", source.time()}};
}

nlohmann::json HouseAdsReport() {
  const auto* house = engine::Engine::Get().FindService<engine::HouseAds>();
  if (!house) return nullptr;
  // Both arms must have one type, so a missing ad gives an explicit JSON null.
  auto headline = [](const engine::HouseAd* ad) { return ad ? nlohmann::json(ad->headline) : nlohmann::json(); };
  return {{"banner", headline(house->bannerCreative())},
          {"interstitial", headline(house->interstitialCreative())},
          {"closeButtonVisible", house->closeButtonVisible()}};
}

// The best stars kept for each of the 96 levels, 0 for none: what the level lists show.
nlohmann::json ProgressReport() {
  nlohmann::json stars = nlohmann::json::array();
  // Levels count from 1 and array entries from 0, so level 1 is entry 0.
  for (int level = 1; level <= game::LevelManager::kLevelCount; ++level)
    stars.push_back(game::LevelStars::Stored(level));
  return {{"stars", stars}};
}

}  // namespace

void RegisterGameSnapshot() {
  engine::StateRegistry& registry = engine::StateRegistry::Get();
  registry.Register("music", Music);
  registry.Register("houseAds", HouseAdsReport);
  registry.Register("progress", ProgressReport);
}

}  // namespace content
