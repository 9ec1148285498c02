// The settings store on disk as the game uses it: one PreferenceManager read, one write.
// Targets: a read well under 5 µs (screens read afresh on every use), a write under 1 ms (it is
// synchronous, on the main thread, inside a button press). Writes are timed in wall-clock time,
// since the commit's fsync waits rather than computes.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "content/levels/VehicleDimensions.h"
#include "engine/store/OpenSettingsStore.h"
#include "engine/store/Settings.h"
#include "engine/store/SqliteSettingsStore.h"
#include "game/core/PreferenceManager.h"

namespace {
namespace fs = std::filesystem;

// A settings file in a fresh temporary folder, installed as the current store.
class StoreOnDisk {
 public:
  explicit StoreOnDisk(bool fullSync = true) {
    std::string pattern = (fs::temp_directory_path() / "parking-bench-store-XXXXXX").string();
    dir = mkdtemp(pattern.data());
    if (fullSync) {
      engine::SetSettings(engine::OpenSettingsStore(dir));
    } else {
      engine::SqliteSettingsStore::Options options;
      options.fullSync = false;
      engine::SetSettings(engine::SqliteSettingsStore::Open(dir / "settings.db", options).store);
    }
    // A store with the game's usual keys in it, not an empty table.
    for (const auto& [key, value] : game::PreferenceManager::KnownKeyDefaults()) {
      if (const int* number = std::get_if<int>(&value))
        engine::Settings().SetInt(key, *number);
      else
        engine::Settings().SetString(key, std::get<std::string>(value));
    }
    for (const content::VehicleDimensions& vehicle : content::LoadVehicleDimensions(content::VehicleDimensionsPath()))
      game::PreferenceManager::SetVehicleColorSelected(vehicle.name, 3);
  }
  ~StoreOnDisk() {
    engine::SetSettings(nullptr);
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

 private:
  fs::path dir;
};

void BM_PreferenceReadInt(benchmark::State& state) {
  StoreOnDisk disk;
  for (auto _ : state) benchmark::DoNotOptimize(game::PreferenceManager::LevelsSelected());
}
BENCHMARK(BM_PreferenceReadInt)->UseRealTime();

void BM_PreferenceReadSwitch(benchmark::State& state) {
  StoreOnDisk disk;
  for (auto _ : state) benchmark::DoNotOptimize(game::PreferenceManager::Music());
}
BENCHMARK(BM_PreferenceReadSwitch)->UseRealTime();

void BM_PreferenceWriteInt(benchmark::State& state) {
  StoreOnDisk disk;
  int level = 0;
  for (auto _ : state) game::PreferenceManager::SetLevelsSelected(level++ % 96 + 1);
}
BENCHMARK(BM_PreferenceWriteInt)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same write with synchronous=NORMAL: what full sync costs on this disk.
void BM_PreferenceWriteIntNormalSync(benchmark::State& state) {
  StoreOnDisk disk(false);
  int level = 0;
  for (auto _ : state) game::PreferenceManager::SetLevelsSelected(level++ % 96 + 1);
}
BENCHMARK(BM_PreferenceWriteIntNormalSync)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
