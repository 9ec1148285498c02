// Values read back from the settings store: any text or integer under any key, the game's own
// keys most of the time. The game starts on a store holding them (in the menu, or on the road
// into a level, as a level button takes it), and the monkey plays it for a few hundred
// frames. Nothing may crash, trip a sanitizer or assert, and the game's invariants, except
// the ranges of stored values, must hold throughout.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/Monkey.h"
#include "content/AssetPaths.h"
#include "content/GameContent.h"
#include "content/levels/VehicleDimensions.h"
#include "content/settings/BuildSettings.h"
#include "engine/store/MemorySettingsStore.h"
#include "engine/store/Settings.h"
#include "fuzz/FuzzScratch.h"
#include "game/core/GameManager.h"
#include "game/core/PreferenceManager.h"
#include "game/screens/LoadingScreenHandler.h"
#include "game/screens/UIManager.h"

using game::GameManager;
using game::GameScreens;
using game::LoadingScreenHandler;
using game::PreferenceManager;
using game::UIManager;

namespace {

// The roster's names, as the garage stores a colour under each.
const std::vector<std::string>& VehicleNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const content::VehicleDimensions& v : content::LoadVehicleDimensions(content::VehicleDimensionsPath()))
      out.push_back(v.name);
    return out;
  }();
  return names;
}

const std::int32_t kTellingNumbers[] = {0,
                                        1,
                                        2,
                                        3,
                                        4,
                                        5,
                                        6,
                                        7,
                                        8,
                                        24,
                                        25,
                                        26,
                                        48,
                                        49,
                                        72,
                                        73,
                                        95,
                                        96,
                                        97,
                                        -1,
                                        -2,
                                        100,
                                        1000,
                                        std::numeric_limits<std::int32_t>::max(),
                                        std::numeric_limits<std::int32_t>::min()};
const char* const kTellingTexts[] = {"ON", "OFF", "on", "off", "", " ON", "ON ", "0", "1", "\xff\xfe", "OFF\0x"};

// The stars keys of the levels the monkey reaches most (the first of each category) and the ends.
const int kStarsLevels[] = {1, 2, 24, 25, 49, 73, 96};

std::string PickKey(FuzzedDataProvider& in) {
  const auto& known = PreferenceManager::KnownKeyDefaults();
  const size_t colours = VehicleNames().size(), stars = std::size(kStarsLevels);
  const size_t choice = in.ConsumeIntegralInRange<size_t>(0, known.size() + colours + stars);
  if (choice < known.size()) return std::next(known.begin(), static_cast<std::ptrdiff_t>(choice))->first;
  if (choice < known.size() + colours)
    return PreferenceManager::VehicleColorSelectedKey(VehicleNames()[choice - known.size()]);
  if (choice < known.size() + colours + stars)
    return PreferenceManager::LevelStarsKey(kStarsLevels[choice - known.size() - colours]);
  return in.ConsumeRandomLengthString(40);
}

engine::SettingValue PickValue(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange<int>(0, 3)) {
    case 0: return in.PickValueInArray(kTellingNumbers);
    case 1: return in.ConsumeIntegral<std::int32_t>();
    case 2: return std::string(in.PickValueInArray(kTellingTexts));
    default: return in.ConsumeRandomLengthString(40);
  }
}

const content::BuildSettings& Settings() {
  static const content::BuildSettings settings = content::LoadBuildSettings(content::AssetPath("build_settings.json"));
  return settings;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const bool intoALevel = in.ConsumeBool();
  app::MonkeyOptions monkey;
  monkey.seed = in.ConsumeIntegral<std::uint32_t>();
  monkey.frames = in.ConsumeIntegralInRange<int>(30, 360);
  monkey.checkStoredValues = false;
  std::vector<engine::SettingEntry> entries;
  while (in.remaining_bytes() > 0 && entries.size() < 32) entries.push_back({PickKey(in), PickValue(in)});
  const auto store = std::make_shared<std::vector<engine::SettingEntry>>(entries);

  app::Options options;
  options.headless = true;
  options.seed = monkey.seed;
  options.dataDir = (fuzz::ScratchDir() / "data").string();
  {
    app::GameApp game(options);
    const auto status = game.Start([&] {
      engine::SetSettings(std::make_unique<engine::MemorySettingsStore>(*store));
      content::SetCurrentBuildSettings(Settings());
      content::RegisterGameScenes();
    });
    if (status) std::abort();
    game.Frame();  // the screens exist from the first frame on
    if (intoALevel && UIManager::HasInstance()) {
      UIManager& ui = *UIManager::Instance();
      if (auto* loading = ui.Handler<LoadingScreenHandler>(GameScreens::LoadingScreen)) loading->levelNumber = 1;
      if (auto manager = GameManager::Instance()) manager->isGameStarted = true;
      ui.ActivateSpecificScreen(GameScreens::LoadingScreen);
    }
    const app::MonkeyReport report = app::Monkey(game, monkey).Run();
    if (report.failure) {
      std::fprintf(stderr, "%s\nlast actions: %s\n", report.failure->c_str(), report.RecentActionsText().c_str());
      std::abort();
    }
  }
  engine::SetSettings(nullptr);
  return 0;
}
