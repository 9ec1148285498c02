/*
 * Holds the current store in a function-local static, built on first use.
 */
#include "engine/store/Settings.h"

#include "engine/store/MemorySettingsStore.h"

namespace engine {
namespace {

std::unique_ptr<SettingsStore>& Current() {
  static std::unique_ptr<SettingsStore> current = std::make_unique<MemorySettingsStore>();
  return current;
}

}  // namespace

SettingsStore& Settings() { return *Current(); }

void SetSettings(std::unique_ptr<SettingsStore> store) {
  // The old store is destroyed here, so references from Settings() end with it.
  Current() = store ? std::move(store) : std::make_unique<MemorySettingsStore>();
}

}  // namespace engine
