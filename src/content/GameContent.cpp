#include "content/GameContent.h"

#include <cstdio>
#include <stdexcept>

#include "content/AssetPaths.h"
#include "content/GameSnapshot.h"
#include "content/HouseAdCreatives.h"
#include "content/levels/CourseCatalogue.h"
#include "content/scenes/SceneBuilders.h"
#include "content/settings/BuildSettings.h"
#include "content/vehicles/VehicleDesign.h"
#include "engine/ads/AdsSdk.h"
#include "engine/ads/HouseAds.h"
#include "engine/core/Engine.h"

namespace content {

void RegisterGameContent() {
  // Every asset file is read now, so a missing or malformed one stops start-up with its one
  // line instead of failing when a level or the garage first needs it.
  try {
    SetCurrentBuildSettings(LoadBuildSettings(AssetPath("build_settings.json")));
    CourseCatalogue::Get().Courses();
    LoadVehicleDesigns();
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "parking: %s\n", e.what());
    return;
  }
  RegisterGameScenes();
}

void RegisterGameScenes() {
  engine::Engine& engine = engine::Engine::Get();
  engine.scenes().Register(0, "Menu", BuildMenuScene);
  engine.scenes().Register(1, "Play", BuildPlayScene);
  engine.Service<engine::Ads>().SetEnabled(CurrentBuildSettings().adsEnabled);
  engine.Service<engine::HouseAds>().SetCreatives(HouseAdCreatives());
  RegisterGameSnapshot();
}

}  // namespace content
