/*
 * Holds settings in a map ordered by key, each value carrying its own type. Setting a key replaces
 * both value and type, and a typed read falls back to the caller's default when the key is missing
 * or holds the other type.
 */
#include "engine/store/MemorySettingsStore.h"

namespace engine {

MemorySettingsStore::MemorySettingsStore(const std::vector<SettingEntry>& entries) {
  // With duplicate keys the last entry wins.
  for (const SettingEntry& entry : entries) values.insert_or_assign(entry.key, entry.value);
}

std::int32_t MemorySettingsStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
  auto it = values.find(key);
  if (it == values.end()) return defaultValue;
  // No conversion takes place: a key set to the string "5" reads as the default here, while Find
  // still returns the string.
  const std::int32_t* value = std::get_if<std::int32_t>(&it->second);
  return value ? *value : defaultValue;
}

void MemorySettingsStore::SetInt(std::string_view key, std::int32_t value) {
  values.insert_or_assign(std::string(key), SettingValue(value));
}

std::string MemorySettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = values.find(key);
  if (it == values.end()) return std::string(defaultValue);
  const std::string* value = std::get_if<std::string>(&it->second);
  return value ? *value : std::string(defaultValue);
}

void MemorySettingsStore::SetString(std::string_view key, std::string_view value) {
  values.insert_or_assign(std::string(key), SettingValue(std::string(value)));
}

std::optional<SettingValue> MemorySettingsStore::Find(std::string_view key) const {
  auto it = values.find(key);
  if (it == values.end()) return std::nullopt;
  return it->second;
}

std::vector<SettingEntry> MemorySettingsStore::Entries() const {
  std::vector<SettingEntry> entries;
  entries.reserve(values.size());
  // The map's order makes the result sorted by key.
  for (const auto& [key, value] : values) entries.push_back({key, value});
  return entries;
}

}  // namespace engine
