// The settings file on disk: any bytes as settings.db (and, after the first four bytes give
// its length, the rest as its write-ahead log). Opening never fails: a damaged file is set
// aside and a fresh one started, or the store falls back to memory; either way what is read
// back is what was written last, and the store goes on keeping writes.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/store/OpenSettingsStore.h"
#include "engine/store/SettingsStore.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/FuzzScratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  std::uint32_t dbSize = 0;
  if (size >= 4) {
    std::memcpy(&dbSize, data, 4);
    data += 4;
    size -= 4;
  }
  dbSize = static_cast<std::uint32_t>(std::min<size_t>(dbSize, size));

  const std::filesystem::path dir = fuzz::ScratchDir() / "data";
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  std::filesystem::create_directories(dir);
  const std::filesystem::path db = dir / engine::kSettingsFileName;
  {
    auto file = fuzz::WriteScratchFile("data/settings.db", data, dbSize);
    FUZZ_REQUIRE(file == db);
  }
  if (size > dbSize) fuzz::WriteScratchFile("data/settings.db-wal", data + dbSize, size - dbSize);

  {
    std::unique_ptr<engine::SettingsStore> store = engine::OpenSettingsStore(dir);
    FUZZ_REQUIRE(store != nullptr);
    for (const engine::SettingEntry& e : store->Entries()) {
      const std::optional<engine::SettingValue> found = store->Find(e.key);
      FUZZ_REQUIRE(found && *found == e.value);
    }
    store->SetInt("LEVEL_SELECTED", 7);
    store->SetString("MUSIC", "OFF");
    FUZZ_REQUIRE(store->GetInt("LEVEL_SELECTED", 1) == 7);
    FUZZ_REQUIRE(store->GetString("MUSIC", "ON") == "OFF");
  }
  // What the first run kept, the next run reads.
  std::unique_ptr<engine::SettingsStore> again = engine::OpenSettingsStore(dir);
  if (!again->FilePath().empty()) {
    FUZZ_REQUIRE(again->GetInt("LEVEL_SELECTED", 1) == 7);
    FUZZ_REQUIRE(again->GetString("MUSIC", "ON") == "OFF");
  }
  return 0;
}
