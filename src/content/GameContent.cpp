#include "content/GameContent.h"
#include "engine/core/BackgroundTask.h"

#include <future>
#include <stdexcept>
#include <vector>

#include "content/AssetPaths.h"
#include "content/audio/Music.h"
#include "content/GameSnapshot.h"
#include "content/HouseAdCreatives.h"
#include "content/levels/CourseCatalogue.h"
#include "content/levels/CourseLoader.h"
#include "content/scenes/EnvironmentBake.h"
#include "content/scenes/SceneBuilders.h"
#include "content/settings/BuildSettings.h"
#include "content/vehicles/VehicleDesign.h"
#include "engine/ads/AdsSdk.h"
#include "engine/ads/HouseAds.h"
#include "engine/audio/StandardSounds.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace content {

namespace {
// The catalogue being read while the window opens; taken once by RegisterGameContent.
std::future<std::vector<Course>>& CoursesBeingRead() {
  static std::future<std::vector<Course>> reading;
  return reading;
}
}  // namespace

void StartReadingAssets() {
  std::future<std::vector<Course>>& reading = CoursesBeingRead();
  if (reading.valid()) return;
  // Plain file reading and parsing: nothing of the engine is touched off the main thread.
  reading = engine::RunInBackground([] { return LoadCourseCatalogue(CourseDirectory()); });
}

void RegisterGameContent() {
  // Every asset file is read now, so a missing or malformed one stops start-up with its one
  // line instead of failing when a level or the garage first needs it.
  try {
    SetCurrentBuildSettings(LoadBuildSettings(AssetPath("build_settings.json")));
    // A bad course file fails here with its line, as if read now.
    if (std::future<std::vector<Course>>& reading = CoursesBeingRead(); reading.valid())
      CourseCatalogue::Get().Adopt(reading.get());
    CourseCatalogue::Get().Courses();
    LoadVehicleDesigns();
    AddMusicTo(engine::StandardSounds::Shared());  // only read here: the songs render when first played
  } catch (const std::runtime_error& e) {
    engine::log::Error("content", e.what());
    return;
  }
  RegisterGameScenes();
  // The first level's surroundings, painted behind the splash rather than at the level's press.
  EnvironmentBake::StartAfterFirstFrame();
}

void RegisterGameScenes() {
  engine::Engine& engine = engine::Engine::Get();
  engine.scenes().Register(0, "Menu", BuildMenuSceneStepped);
  engine.scenes().Register(1, "Play", BuildPlayScene);
  engine.Service<engine::Ads>().SetEnabled(CurrentBuildSettings().adsEnabled);
  engine.Service<engine::HouseAds>().SetCreatives(HouseAdCreatives());
  RegisterGameSnapshot();
}

}  // namespace content
