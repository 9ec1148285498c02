/*
 * Gives the game's settings typed getters and setters over the engine's settings store, each
 * getter supplying the value to read when its key was never written. KnownKeyDefaults lists the
 * same defaults by key, and DefaultFor extends them to the keys built from a prefix. Toggle and
 * DrivingKey take their fallback from DefaultFor while the other getters pass theirs directly, so
 * a default changed on one route must change on the other.
 */
#include "game/core/PreferenceManager.h"

#include <charconv>

#include "engine/store/Settings.h"
#include "game/core/Switch.h"

namespace game {

namespace {

// These constants serve both the getters and KnownKeyDefaults, which keeps the two in agreement.
constexpr int kLevelSelectedDefault = 1;
// One value for all four categories, so each of them starts with its first level open.
constexpr int kLevelsUnlockedDefault = 1;
constexpr int kVehicleSelectedDefault = 1;
constexpr int kVehicleControlsDefault = 2;
constexpr int kMiniMapDefault = 1;
constexpr int kCameraAngleDefault = 0;
constexpr int kVehicleColorDefault = 1;
constexpr int kVolumeDefault = 100;
// Has to be a name in DisplayQuality::kLevels; it is the first row there, index 0, which is also
// where an unknown text lands.
constexpr std::string_view kQualityDefault = "HIGH";
constexpr int kWindowWidthDefault = 1280;
constexpr int kWindowHeightDefault = 720;
constexpr int kLevelStarsDefault = 0;
// The highest level DefaultFor accepts in a stars key. LevelStarsKey, LevelStars and SetLevelStars
// do not test against it.
constexpr int kLevelStarsLevels = 96;
constexpr int kCoachLessonDefault = 0;

// Fits only the switches that start ON. ShowFps and Fullscreen start OFF, so they read the store
// with their own fallback.
std::string ReadSwitch(std::string_view key) { return engine::Settings().GetString(key, SwitchName(Switch::ON)); }
int ReadInt(std::string_view key, int defaultValue) { return engine::Settings().GetInt(key, defaultValue); }
void WriteInt(std::string_view key, int value) { engine::Settings().SetInt(key, value); }

}  // namespace

std::string PreferenceManager::Music() { return ReadSwitch(MusicKey); }
void PreferenceManager::SetMusic(std::string_view value) { engine::Settings().SetString(MusicKey, value); }
std::string PreferenceManager::SFX() { return ReadSwitch(SFXKey); }
void PreferenceManager::SetSFX(std::string_view value) { engine::Settings().SetString(SFXKey, value); }
std::string PreferenceManager::Vibration() { return ReadSwitch(VibrationKey); }
void PreferenceManager::SetVibration(std::string_view value) { engine::Settings().SetString(VibrationKey, value); }

// Flips what a getter would read, so a switch never written flips from its default: the first
// ToggleMusic writes OFF, the first ToggleShowFps writes ON.
bool PreferenceManager::Toggle(std::string_view key) {
  // The key must have a text default in KnownKeyDefaults, as the keys of the four callers do,
  // because the fallback is used as text without a test.
  const auto fallback = DefaultFor(key);
  std::string text = engine::Settings().GetString(key, std::get<std::string>(*fallback));
  if (IsOn(text)) {
    engine::Settings().SetString(key, SwitchName(Switch::OFF));
    return true;
  }
  if (IsOff(text)) {
    engine::Settings().SetString(key, SwitchName(Switch::ON));
    return true;
  }
  return false;
}
bool PreferenceManager::ToggleMusic() { return Toggle(MusicKey); }
bool PreferenceManager::ToggleSFX() { return Toggle(SFXKey); }
bool PreferenceManager::ToggleVibration() { return Toggle(VibrationKey); }
bool PreferenceManager::ToggleShowFps() { return Toggle(ShowFpsKey); }

int PreferenceManager::LevelsSelected() { return ReadInt(LevelSelectedKey, kLevelSelectedDefault); }
void PreferenceManager::SetLevelsSelected(int value) { WriteInt(LevelSelectedKey, value); }
int PreferenceManager::BeginnerLevelsUnlocked() { return ReadInt(BeginnerLevelsUnlockedKey, kLevelsUnlockedDefault); }
void PreferenceManager::SetBeginnerLevelsUnlocked(int value) { WriteInt(BeginnerLevelsUnlockedKey, value); }
int PreferenceManager::IntermediateLevelsUnlocked() {
  return ReadInt(IntermediateLevelsUnlockedKey, kLevelsUnlockedDefault);
}
void PreferenceManager::SetIntermediateLevelsUnlocked(int value) { WriteInt(IntermediateLevelsUnlockedKey, value); }
int PreferenceManager::AdvanceLevelsUnlocked() { return ReadInt(AdvanceLevelsUnlockedKey, kLevelsUnlockedDefault); }
void PreferenceManager::SetAdvanceLevelsUnlocked(int value) { WriteInt(AdvanceLevelsUnlockedKey, value); }
int PreferenceManager::ExpertLevelsUnlocked() { return ReadInt(ExpertLevelsUnlockedKey, kLevelsUnlockedDefault); }
void PreferenceManager::SetExpertLevelsUnlocked(int value) { WriteInt(ExpertLevelsUnlockedKey, value); }
int PreferenceManager::VehicleSelected() { return ReadInt(VehicleSelectedKey, kVehicleSelectedDefault); }
void PreferenceManager::SetVehicleSelected(int value) { WriteInt(VehicleSelectedKey, value); }
int PreferenceManager::VehicleControls() { return ReadInt(VehicleControlsKey, kVehicleControlsDefault); }
void PreferenceManager::SetVehicleControls(int value) { WriteInt(VehicleControlsKey, value); }
int PreferenceManager::MiniMap() { return ReadInt(MiniMapKey, kMiniMapDefault); }
void PreferenceManager::SetMiniMap(int value) { WriteInt(MiniMapKey, value); }
int PreferenceManager::CameraAngle() { return ReadInt(CameraAngleKey, kCameraAngleDefault); }
void PreferenceManager::SetCameraAngle(int value) { WriteInt(CameraAngleKey, value); }

int PreferenceManager::MusicVolume() { return ReadInt(MusicVolumeKey, kVolumeDefault); }
void PreferenceManager::SetMusicVolume(int value) { WriteInt(MusicVolumeKey, value); }
int PreferenceManager::SFXVolume() { return ReadInt(SFXVolumeKey, kVolumeDefault); }
void PreferenceManager::SetSFXVolume(int value) { WriteInt(SFXVolumeKey, value); }
std::string PreferenceManager::ShowFps() { return engine::Settings().GetString(ShowFpsKey, SwitchName(Switch::OFF)); }
void PreferenceManager::SetShowFps(std::string_view value) { engine::Settings().SetString(ShowFpsKey, value); }
// Returns the text as stored; DisplayQuality::Current() is what matches it to a level.
std::string PreferenceManager::Quality() { return engine::Settings().GetString(QualityKey, kQualityDefault); }
void PreferenceManager::SetQuality(std::string_view value) { engine::Settings().SetString(QualityKey, value); }
std::string PreferenceManager::DrivingKey(std::string_view storeKey) {
  const auto fallback = DefaultFor(storeKey);
  // Points into fallback, which therefore has to live until the read below. It is null for a key
  // with no default or with a number as default, such as WINDOW_WIDTH.
  const std::string* name = fallback ? std::get_if<std::string>(&*fallback) : nullptr;
  return engine::Settings().GetString(storeKey, name ? *name : std::string());
}
void PreferenceManager::SetDrivingKey(std::string_view storeKey, std::string_view keyName) {
  engine::Settings().SetString(storeKey, keyName);
}
std::string PreferenceManager::Fullscreen() {
  return engine::Settings().GetString(FullscreenKey, SwitchName(Switch::OFF));
}
void PreferenceManager::SetFullscreen(std::string_view value) { engine::Settings().SetString(FullscreenKey, value); }
// Width and height come back as stored; WindowMode::StoredSize() holds them within its limits.
int PreferenceManager::WindowWidth() { return ReadInt(WindowWidthKey, kWindowWidthDefault); }
void PreferenceManager::SetWindowWidth(int value) { WriteInt(WindowWidthKey, value); }
int PreferenceManager::WindowHeight() { return ReadInt(WindowHeightKey, kWindowHeightDefault); }
void PreferenceManager::SetWindowHeight(int value) { WriteInt(WindowHeightKey, value); }
int PreferenceManager::CoachFirstDrive() { return ReadInt(CoachFirstDriveKey, kCoachLessonDefault); }
void PreferenceManager::SetCoachFirstDrive(int value) { WriteInt(CoachFirstDriveKey, value); }
int PreferenceManager::CoachReverse() { return ReadInt(CoachReverseKey, kCoachLessonDefault); }
void PreferenceManager::SetCoachReverse(int value) { WriteInt(CoachReverseKey, value); }

// The name is part of the stored key, so a vehicle given a new name reads colour 1 again until one
// is stored under that name.
std::string PreferenceManager::VehicleColorSelectedKey(std::string_view vehicleName) {
  std::string key(VehicleColorSelectedPrefix);
  key += vehicleName;  // no separator: the name follows the prefix directly
  return key;
}
int PreferenceManager::VehicleColorSelected(std::string_view vehicleName) {
  return ReadInt(VehicleColorSelectedKey(vehicleName), kVehicleColorDefault);
}
void PreferenceManager::SetVehicleColorSelected(std::string_view vehicleName, int value) {
  WriteInt(VehicleColorSelectedKey(vehicleName), value);
}

// Writes the level in plain decimal without leading zeros. DefaultFor recognises just that form,
// so the two must change together.
std::string PreferenceManager::LevelStarsKey(int level) {
  return std::string(LevelStarsPrefix) + std::to_string(level);
}
int PreferenceManager::LevelStars(int level) { return ReadInt(LevelStarsKey(level), kLevelStarsDefault); }
void PreferenceManager::SetLevelStars(int level, int value) { WriteInt(LevelStarsKey(level), value); }

// The map is built on the first call and shared by reference after that. std::less<> lets
// DefaultFor search with a string_view without building a std::string.
const std::map<std::string, engine::SettingValue, std::less<>>& PreferenceManager::KnownKeyDefaults() {
  // The type of each value matters: texts are wrapped in std::string because Toggle and DrivingKey
  // ask the variant for one. The five driving-key names repeat the default keys in KeyBindings.cpp
  // (W for the throttle in both), so change them together. A new fixed key needs a row here, or
  // DefaultFor finds nothing for it.
  static const std::map<std::string, engine::SettingValue, std::less<>> defaults = {
      {std::string(MusicKey), std::string(SwitchName(Switch::ON))},
      {std::string(SFXKey), std::string(SwitchName(Switch::ON))},
      {std::string(VibrationKey), std::string(SwitchName(Switch::ON))},
      {std::string(LevelSelectedKey), kLevelSelectedDefault},
      {std::string(BeginnerLevelsUnlockedKey), kLevelsUnlockedDefault},
      {std::string(IntermediateLevelsUnlockedKey), kLevelsUnlockedDefault},
      {std::string(AdvanceLevelsUnlockedKey), kLevelsUnlockedDefault},
      {std::string(ExpertLevelsUnlockedKey), kLevelsUnlockedDefault},
      {std::string(VehicleSelectedKey), kVehicleSelectedDefault},
      {std::string(VehicleControlsKey), kVehicleControlsDefault},
      {std::string(MiniMapKey), kMiniMapDefault},
      {std::string(CameraAngleKey), kCameraAngleDefault},
      {std::string(MusicVolumeKey), kVolumeDefault},
      {std::string(SFXVolumeKey), kVolumeDefault},
      {std::string(ShowFpsKey), std::string(SwitchName(Switch::OFF))},
      {std::string(QualityKey), std::string(kQualityDefault)},
      {std::string(KeyThrottleKey), std::string("W")},
      {std::string(KeyBrakeKey), std::string("S")},
      {std::string(KeyLeftKey), std::string("A")},
      {std::string(KeyRightKey), std::string("D")},
      {std::string(KeyHandbrakeKey), std::string("Space")},
      {std::string(FullscreenKey), std::string(SwitchName(Switch::OFF))},
      {std::string(WindowWidthKey), kWindowWidthDefault},
      {std::string(WindowHeightKey), kWindowHeightDefault},
      {std::string(CoachFirstDriveKey), kCoachLessonDefault},
      {std::string(CoachReverseKey), kCoachLessonDefault},
  };
  return defaults;
}

// Looks for an exact fixed key first and then tries the two prefixes. Callers must be ready for an
// empty result.
std::optional<engine::SettingValue> PreferenceManager::DefaultFor(std::string_view key) {
  const auto& defaults = KnownKeyDefaults();
  if (auto it = defaults.find(key); it != defaults.end()) return it->second;
  // Whatever follows the prefix is accepted, since the vehicle names are not known here.
  if (key.starts_with(VehicleColorSelectedPrefix)) return kVehicleColorDefault;
  if (key.starts_with(LevelStarsPrefix)) {
    const std::string_view number = key.substr(LevelStarsPrefix.size());
    int level = 0;
    // Parsing stops at the first character that is not a digit, so "7x" gives 7 with end before
    // the x and fails the whole-text test. "07" is read to its end and needs the leading-zero
    // test. With no digits ec is set, and the test below stops before it looks at number[0].
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), level);
    // Only the keys LevelStarsKey writes: "LEVEL_STARS_7", not "LEVEL_STARS_07" or "LEVEL_STARS_7x".
    const bool whole = ec == std::errc() && end == number.data() + number.size() && number[0] != '0';
    // The range test also turns down a negative number, which parses whole: "-5" fails here, "96"
    // reads 0 stars and "97" falls through to no default.
    if (whole && level >= 1 && level <= kLevelStarsLevels) return kLevelStarsDefault;
  }
  return std::nullopt;
}

}  // namespace game
