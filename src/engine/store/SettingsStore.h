#pragma once
// SettingsStore: the per-device store of small facts kept across runs, by text key.
//
// - A key holds either a 32-bit integer or a text; its kind is the kind of its last write.
// - Reads take the caller's default, returned when the key is absent or holds the other kind
//   (a key written as an int and read as a text yields the default, and the other way round).
// - Writes are kept at once; a store never asks its callers to flush or save.
// - Nothing is deleted and nothing is cached by callers: read afresh at each use.
// - Errors never reach the caller: a store that cannot write keeps its old values readable
//   and reports the fault once on stderr.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

enum class SettingKind { Int, Text };

// A stored value: index 0 an integer, index 1 a text, matching SettingKind.
using SettingValue = std::variant<std::int32_t, std::string>;

inline SettingKind KindOf(const SettingValue& value) {
  return value.index() == 0 ? SettingKind::Int : SettingKind::Text;
}
inline const char* SettingKindName(SettingKind kind) { return kind == SettingKind::Int ? "int" : "text"; }

struct SettingKey {
  std::string key;
  SettingKind kind;
  bool operator==(const SettingKey&) const = default;
};

struct SettingEntry {
  std::string key;
  SettingValue value;
  bool operator==(const SettingEntry&) const = default;
};

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  // - The four everyday operations.
  virtual std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const = 0;
  virtual void SetInt(std::string_view key, std::int32_t value) = 0;
  virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;

  // - Inspection, for state snapshots and automation checks.
  // The value under key of whichever kind, or nothing when absent.
  virtual std::optional<SettingValue> Find(std::string_view key) const = 0;
  // Every stored pair, ordered by key.
  virtual std::vector<SettingEntry> Entries() const = 0;
  // The file behind the store; empty for a store that lives in memory only.
  virtual std::filesystem::path FilePath() const { return {}; }

  bool HasKey(std::string_view key) const { return Find(key).has_value(); }
  // Every stored key with the kind of its value, ordered by key.
  std::vector<SettingKey> Keys() const;
};

}  // namespace engine
