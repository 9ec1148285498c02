#pragma once
// PreferenceManager: the one way the game reads and writes what it keeps across runs.
// Every getter reads the settings store and every setter writes it, each time: nothing is
// cached, so what one screen writes every other screen sees at once. Setters store what they
// are given, unchecked; range checks belong to the callers.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/store/SettingsStore.h"

namespace game {

class PreferenceManager {
 public:
  PreferenceManager() = delete;

  // The stored keys.
  static constexpr std::string_view MusicKey = "MUSIC";
  static constexpr std::string_view SFXKey = "SFX";
  static constexpr std::string_view VibrationKey = "VIBRATION";
  static constexpr std::string_view LevelSelectedKey = "LEVEL_SELECTED";
  static constexpr std::string_view BeginnerLevelsUnlockedKey = "BEGINNER_LEVELS_UNLOCKED";
  static constexpr std::string_view IntermediateLevelsUnlockedKey = "INTERMEDIATE_LEVELS_UNLOCKED";
  static constexpr std::string_view AdvanceLevelsUnlockedKey = "ADVANCE_LEVELS_UNLOCKED";
  static constexpr std::string_view ExpertLevelsUnlockedKey = "EXPERT_LEVELS_UNLOCKED";
  static constexpr std::string_view VehicleSelectedKey = "VEHICLE_SELECTED";
  static constexpr std::string_view VehicleControlsKey = "VEHICLE_CONTROLS";
  static constexpr std::string_view MiniMapKey = "MINI_MAP";
  static constexpr std::string_view CameraAngleKey = "CAMERA_ANGLE";
  static constexpr std::string_view MusicVolumeKey = "MUSIC_VOLUME";
  static constexpr std::string_view SFXVolumeKey = "SFX_VOLUME";
  static constexpr std::string_view ShowFpsKey = "SHOW_FPS";
  static constexpr std::string_view QualityKey = "QUALITY";
  // The driving keys the player chose, one per action, each holding a key's name (engine::KeyName).
  static constexpr std::string_view KeyThrottleKey = "KEY_THROTTLE";
  static constexpr std::string_view KeyBrakeKey = "KEY_BRAKE";
  static constexpr std::string_view KeyLeftKey = "KEY_LEFT";
  static constexpr std::string_view KeyRightKey = "KEY_RIGHT";
  static constexpr std::string_view KeyHandbrakeKey = "KEY_HANDBRAKE";
  static constexpr std::string_view FullscreenKey = "FULLSCREEN";
  static constexpr std::string_view WindowWidthKey = "WINDOW_WIDTH";
  static constexpr std::string_view WindowHeightKey = "WINDOW_HEIGHT";
  // The first-drive coach's lessons: 1 once taught (or skipped), 0 before.
  static constexpr std::string_view CoachFirstDriveKey = "COACH_FIRST_DRIVE";
  static constexpr std::string_view CoachReverseKey = "COACH_REVERSE";
  // Each vehicle's colour lives under this prefix followed directly by the vehicle's name.
  static constexpr std::string_view VehicleColorSelectedPrefix = "VEHICLE_COLOR_SELECTED";
  // The best stars of each level live under this prefix followed by its global number: "LEVEL_STARS_7".
  static constexpr std::string_view LevelStarsPrefix = "LEVEL_STARS_";

  // Switches: "ON" or "OFF", "ON" when never written. Callers pass a Switch name.
  static std::string Music();
  static void SetMusic(std::string_view value);
  static std::string SFX();
  static void SetSFX(std::string_view value);
  static std::string Vibration();
  static void SetVibration(std::string_view value);

  // Flip a switch: "ON" becomes "OFF" and "OFF" becomes "ON"; any other text is left as it
  // is. Returns whether something was written.
  static bool ToggleMusic();
  static bool ToggleSFX();
  static bool ToggleVibration();
  static bool ToggleShowFps();

  // Level number 1 to 96 of the level to play (default 1).
  static int LevelsSelected();
  static void SetLevelsSelected(int value);
  // Progress of each category: its first n levels are open (default 1, 25 once all are passed).
  static int BeginnerLevelsUnlocked();
  static void SetBeginnerLevelsUnlocked(int value);
  static int IntermediateLevelsUnlocked();
  static void SetIntermediateLevelsUnlocked(int value);
  static int AdvanceLevelsUnlocked();
  static void SetAdvanceLevelsUnlocked(int value);
  static int ExpertLevelsUnlocked();
  static void SetExpertLevelsUnlocked(int value);
  // Vehicle number 1 to 5 (default 1).
  static int VehicleSelected();
  static void SetVehicleSelected(int value);
  // Control style: 1 steering wheel, 2 buttons (default), 3 tilt.
  static int VehicleControls();
  static void SetVehicleControls(int value);
  // 1: the minimap panel is in view (default); 0: moved out of view.
  static int MiniMap();
  static void SetMiniMap(int value);
  // The driving-camera view chosen last; 0, the chase view, by default.
  static int CameraAngle();
  static void SetCameraAngle(int value);

  // Volumes 0 to 100 (default 100); the MUSIC and SFX switches still decide whether anything sounds.
  static int MusicVolume();
  static void SetMusicVolume(int value);
  static int SFXVolume();
  static void SetSFXVolume(int value);
  // The frame-rate readout in a corner: a Switch name, "OFF" when never written.
  static std::string ShowFps();
  static void SetShowFps(std::string_view value);
  // The picture quality: "HIGH" (default), "MEDIUM" or "LOW".
  static std::string Quality();
  static void SetQuality(std::string_view value);
  // The key name stored under one of the Key...Key keys, or that action's default name.
  static std::string DrivingKey(std::string_view storeKey);
  static void SetDrivingKey(std::string_view storeKey, std::string_view keyName);
  // The desktop window: fullscreen "ON" or "OFF" ("OFF" when never written), and the size it had
  // last while windowed, in window coordinates (1280 x 720 by default).
  static std::string Fullscreen();
  static void SetFullscreen(std::string_view value);
  static int WindowWidth();
  static void SetWindowWidth(int value);
  static int WindowHeight();
  static void SetWindowHeight(int value);
  // The coach's lessons: 1 once taught or skipped (default 0).
  static int CoachFirstDrive();
  static void SetCoachFirstDrive(int value);
  static int CoachReverse();
  static void SetCoachReverse(int value);

  // A vehicle's paint colour number, 1 to 7 (default 1), kept per vehicle name.
  static std::string VehicleColorSelectedKey(std::string_view vehicleName);
  static int VehicleColorSelected(std::string_view vehicleName);
  static void SetVehicleColorSelected(std::string_view vehicleName, int value);

  // The best stars earned on global level 1..96 as stored, 0 when never written (LevelStars
  // reads it with its range check).
  static std::string LevelStarsKey(int level);
  static int LevelStars(int level);
  static void SetLevelStars(int level, int value);

  // Every fixed key with the value a fresh installation reads.
  static const std::map<std::string, engine::SettingValue, std::less<>>& KnownKeyDefaults();
  // The default read for key: a fixed key's, 1 for a vehicle colour key, 0 for a level's stars
  // key ("LEVEL_STARS_1" .. "LEVEL_STARS_96"), nothing otherwise.
  static std::optional<engine::SettingValue> DefaultFor(std::string_view key);

 private:
  static bool Toggle(std::string_view key);
};

}  // namespace game
