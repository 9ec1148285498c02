/*
 * Derives the key listing from Entries(), so its order and omissions carry over.
 */
#include "engine/store/SettingsStore.h"

namespace engine {

std::vector<SettingKey> SettingsStore::Keys() const {
  std::vector<SettingKey> keys;
  for (const SettingEntry& entry : Entries()) keys.push_back({entry.key, KindOf(entry.value)});
  return keys;
}

}  // namespace engine
