#pragma once
// MemorySettingsStore: a settings store that lives only as long as the process. Used by tests,
// as the default current store, and as the fallback when the data folder cannot be written.
#include <map>

#include "engine/store/SettingsStore.h"

namespace engine {

class MemorySettingsStore final : public SettingsStore {
 public:
  MemorySettingsStore() = default;
  explicit MemorySettingsStore(const std::vector<SettingEntry>& entries);

  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const override;
  void SetInt(std::string_view key, std::int32_t value) override;
  std::string GetString(std::string_view key, std::string_view defaultValue) const override;
  void SetString(std::string_view key, std::string_view value) override;
  std::optional<SettingValue> Find(std::string_view key) const override;
  std::vector<SettingEntry> Entries() const override;

 private:
  std::map<std::string, SettingValue, std::less<>> values;
};

}  // namespace engine
