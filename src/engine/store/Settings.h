#pragma once
// The process-wide settings store the game reads and writes through.
//
// - Settings(): the current store; until someone sets one it is an empty in-memory store.
// - SetSettings(store): replaces it (start-up passes the store for the data folder); null
//   puts a fresh in-memory store back, which is how tests start clean.
// - Main thread only, like every other engine service.
#include <memory>

#include "engine/store/SettingsStore.h"

namespace engine {

SettingsStore& Settings();
void SetSettings(std::unique_ptr<SettingsStore> store);

}  // namespace engine
