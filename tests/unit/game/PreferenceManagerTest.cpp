/*
 * Checks that the accessors of PreferenceManager, the table of known defaults and the raw settings
 * store agree with one another. Three tables pair a key with its default or its accessor
 * functions, and the tests loop over them, so a new preference of a listed kind is covered by
 * adding a row. Values go in through a setter or straight into the store and are read back through
 * the other side. The store is shared global state, so the fixture resets it before and after a
 * test.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/store/MemorySettingsStore.h"
#include "engine/store/Settings.h"
#include "game/core/PreferenceManager.h"
#include "game/core/Switch.h"

using game::IsOff;
using game::IsOn;
using game::PreferenceManager;
using game::Switch;
using game::SwitchName;

using namespace std::string_literals;

namespace {

class PreferenceManagerTest : public testing::Test {
 protected:
  // The tests count on starting with nothing stored: the first one expects an empty list of
  // entries, and the toggles expect an absent switch.
  void SetUp() override { engine::SetSettings(nullptr); }
  void TearDown() override { engine::SetSettings(nullptr); }
  engine::SettingsStore& store() { return engine::Settings(); }
};

// Plain function pointers are enough here because the accessors need no object to be called on.
struct IntRow {
  const char* key;
  int defaultValue;
  int (*get)();
  void (*set)(int);
};

// A default here is checked twice, against the getter on an empty store and against
// KnownKeyDefaults, so changing one in the game means changing its row too.
const IntRow kIntRows[] = {
    {"LEVEL_SELECTED", 1, PreferenceManager::LevelsSelected, PreferenceManager::SetLevelsSelected},
    {"BEGINNER_LEVELS_UNLOCKED", 1, PreferenceManager::BeginnerLevelsUnlocked,
     PreferenceManager::SetBeginnerLevelsUnlocked},
    {"INTERMEDIATE_LEVELS_UNLOCKED", 1, PreferenceManager::IntermediateLevelsUnlocked,
     PreferenceManager::SetIntermediateLevelsUnlocked},
    {"ADVANCE_LEVELS_UNLOCKED", 1, PreferenceManager::AdvanceLevelsUnlocked,
     PreferenceManager::SetAdvanceLevelsUnlocked},
    {"EXPERT_LEVELS_UNLOCKED", 1, PreferenceManager::ExpertLevelsUnlocked, PreferenceManager::SetExpertLevelsUnlocked},
    {"VEHICLE_SELECTED", 1, PreferenceManager::VehicleSelected, PreferenceManager::SetVehicleSelected},
    {"VEHICLE_CONTROLS", 2, PreferenceManager::VehicleControls, PreferenceManager::SetVehicleControls},
    {"MINI_MAP", 1, PreferenceManager::MiniMap, PreferenceManager::SetMiniMap},
    {"CAMERA_ANGLE", 0, PreferenceManager::CameraAngle, PreferenceManager::SetCameraAngle},
    {"WINDOW_WIDTH", 1280, PreferenceManager::WindowWidth, PreferenceManager::SetWindowWidth},
    {"WINDOW_HEIGHT", 720, PreferenceManager::WindowHeight, PreferenceManager::SetWindowHeight},
    {"MUSIC_VOLUME", 100, PreferenceManager::MusicVolume, PreferenceManager::SetMusicVolume},
    {"SFX_VOLUME", 100, PreferenceManager::SFXVolume, PreferenceManager::SetSFXVolume},
    {"COACH_FIRST_DRIVE", 0, PreferenceManager::CoachFirstDrive, PreferenceManager::SetCoachFirstDrive},
    {"COACH_REVERSE", 0, PreferenceManager::CoachReverse, PreferenceManager::SetCoachReverse},
};

// Texts whose default is not "ON".
struct TextRow {
  const char* key;
  const char* defaultValue;
  std::string (*get)();
};

// DrivingKey takes the key as an argument, so lambdas without captures wrap it; these convert to
// the plain function pointer the row holds.
const TextRow kTextRows[] = {
    {"SHOW_FPS", "OFF", PreferenceManager::ShowFps},
    {"QUALITY", "HIGH", PreferenceManager::Quality},
    {"KEY_THROTTLE", "W", [] { return PreferenceManager::DrivingKey("KEY_THROTTLE"); }},
    {"KEY_BRAKE", "S", [] { return PreferenceManager::DrivingKey("KEY_BRAKE"); }},
    {"KEY_LEFT", "A", [] { return PreferenceManager::DrivingKey("KEY_LEFT"); }},
    {"KEY_RIGHT", "D", [] { return PreferenceManager::DrivingKey("KEY_RIGHT"); }},
    {"KEY_HANDBRAKE", "Space", [] { return PreferenceManager::DrivingKey("KEY_HANDBRAKE"); }},
};

// These switches share the default "ON", so the row carries none. Fullscreen starts "OFF" and is
// checked by hand instead.
struct SwitchRow {
  const char* key;
  std::string (*get)();
  void (*set)(std::string_view);
  bool (*toggle)();
};

const SwitchRow kSwitchRows[] = {
    {"MUSIC", PreferenceManager::Music, PreferenceManager::SetMusic, PreferenceManager::ToggleMusic},
    {"SFX", PreferenceManager::SFX, PreferenceManager::SetSFX, PreferenceManager::ToggleSFX},
    {"VIBRATION", PreferenceManager::Vibration, PreferenceManager::SetVibration, PreferenceManager::ToggleVibration},
};

// The size check works in the other direction from the loops: they prove that the listed keys are
// in the table, the count that it holds nothing else. With 15 numbers, 3 switches, 7 texts and
// fullscreen it expects 26, so a preference added without a row fails here.
TEST_F(PreferenceManagerTest, AnEmptyStoreReadsEveryDefaultAndTheDefaultsTableAgrees) {
  const auto& defaults = PreferenceManager::KnownKeyDefaults();
  // The switches, the texts, and fullscreen: a switch that starts "OFF".
  EXPECT_EQ(defaults.size(), std::size(kIntRows) + std::size(kSwitchRows) + std::size(kTextRows) + 1);
  EXPECT_EQ(PreferenceManager::Fullscreen(), "OFF");
  EXPECT_EQ(defaults.at("FULLSCREEN"), engine::SettingValue("OFF"s));
  for (const IntRow& row : kIntRows) {
    SCOPED_TRACE(row.key);
    EXPECT_EQ(row.get(), row.defaultValue);
    // Stops the test before at() is asked for a missing key, which would throw instead of naming
    // the row.
    ASSERT_TRUE(defaults.contains(row.key));
    EXPECT_EQ(defaults.at(row.key), engine::SettingValue(row.defaultValue));
  }
  for (const SwitchRow& row : kSwitchRows) {
    SCOPED_TRACE(row.key);
    EXPECT_EQ(row.get(), "ON");
    ASSERT_TRUE(defaults.contains(row.key));
    EXPECT_EQ(defaults.at(row.key), engine::SettingValue("ON"s));
  }
  for (const TextRow& row : kTextRows) {
    SCOPED_TRACE(row.key);
    // The getter returns a std::string, so this compares the characters and not two pointers.
    EXPECT_EQ(row.get(), row.defaultValue);
    ASSERT_TRUE(defaults.contains(row.key));
    EXPECT_EQ(defaults.at(row.key), engine::SettingValue(std::string(row.defaultValue)));
  }
  EXPECT_TRUE(store().Entries().empty());  // reading never writes a default back
}

TEST_F(PreferenceManagerTest, IntSettersStoreAnyNumberUnchangedUnderTheirOwnKey) {
  // Every row gets a different number, so a getter or setter on the wrong key shows.
  for (int base : {97, 0, -5, INT_MAX - 20, INT_MIN}) {
    // All the rows are written before any is read, so a setter that hits another row's key is
    // caught by the later reads. With 15 rows the offset reaches 14, so the base INT_MAX - 20 ends
    // at INT_MAX - 6 and the sum does not overflow.
    for (std::size_t i = 0; i < std::size(kIntRows); ++i) kIntRows[i].set(base + static_cast<int>(i));
    for (std::size_t i = 0; i < std::size(kIntRows); ++i) {
      SCOPED_TRACE(std::string(kIntRows[i].key) + " " + std::to_string(base));
      EXPECT_EQ(kIntRows[i].get(), base + static_cast<int>(i));
      // Looks past the getter into the store: a getter and setter that shared the same wrong key
      // would agree with each other and pass the line above.
      EXPECT_EQ(store().Find(kIntRows[i].key), engine::SettingValue(base + static_cast<int>(i)));
    }
  }
}

TEST_F(PreferenceManagerTest, SwitchesAreStoredAsTextsAndAStrangeTextCountsAsNeither) {
  for (const SwitchRow& row : kSwitchRows) {
    SCOPED_TRACE(row.key);
    row.set(SwitchName(Switch::OFF));
    EXPECT_EQ(store().Find(row.key), engine::SettingValue("OFF"s));
    // The setter does not validate its text; whatever it is given is stored and comes back from
    // the getter.
    row.set("maybe");
    EXPECT_EQ(row.get(), "maybe");
    // Both questions answer no for a strange text, so "not on" must not be taken to mean "off".
    EXPECT_FALSE(IsOn(row.get()));
    EXPECT_FALSE(IsOff(row.get()));
    // A number under a switch key is not a switch text: the default stands in.
    store().SetInt(row.key, static_cast<int>(Switch::OFF));
    EXPECT_EQ(row.get(), "ON");
  }
}

// The result of a toggle tells whether it flipped anything: true for "ON" and "OFF", false for a
// text it does not know, which it leaves in place.
TEST_F(PreferenceManagerTest, ToggleFlipsOnAndOffAndLeavesAnyOtherTextAlone) {
  for (const SwitchRow& row : kSwitchRows) {
    SCOPED_TRACE(row.key);
    EXPECT_TRUE(row.toggle());  // absent reads as "ON"
    EXPECT_EQ(row.get(), "OFF");
    EXPECT_TRUE(row.toggle());
    EXPECT_EQ(row.get(), "ON");
    // The lower-case "on" is among the refused texts because the comparison is exact.
    for (const char* other : {"maybe", "on", ""}) {
      row.set(other);
      EXPECT_FALSE(row.toggle());
      EXPECT_EQ(row.get(), other);
    }
  }
  // Each toggle touches only its own switch.
  PreferenceManager::SetMusic("ON");
  PreferenceManager::SetSFX("ON");
  PreferenceManager::SetVibration("ON");
  PreferenceManager::ToggleSFX();
  EXPECT_EQ(PreferenceManager::Music(), "ON");
  EXPECT_EQ(PreferenceManager::SFX(), "OFF");
  EXPECT_EQ(PreferenceManager::Vibration(), "ON");
}

TEST_F(PreferenceManagerTest, EachVehicleNameKeepsItsOwnColour) {
  // The key is the fixed prefix with the vehicle's name joined on directly, with no separator.
  EXPECT_EQ(PreferenceManager::VehicleColorSelectedKey("Jeep"), "VEHICLE_COLOR_SELECTEDJeep");
  PreferenceManager::SetVehicleColorSelected("Jeep", 4);
  PreferenceManager::SetVehicleColorSelected("Sedan", 7);
  EXPECT_EQ(PreferenceManager::VehicleColorSelected("Jeep"), 4);
  EXPECT_EQ(PreferenceManager::VehicleColorSelected("Sedan"), 7);
  // Reads the store with a fallback of 0, which differs from both the stored 4 and the colour
  // default of 1, so a missing key cannot pass.
  EXPECT_EQ(store().GetInt("VEHICLE_COLOR_SELECTEDJeep", 0), 4);
  // A renamed vehicle is a new key and starts from colour 1.
  EXPECT_EQ(PreferenceManager::VehicleColorSelected("Jeep 2"), 1);
  // Names are matched with their case, so "jeep" does not find the colour stored for "Jeep".
  EXPECT_EQ(PreferenceManager::VehicleColorSelected("jeep"), 1);
}

// Fixed keys must match whole, while colour keys are recognised by their prefix, since vehicle
// names are not known in advance.
TEST_F(PreferenceManagerTest, DefaultForCoversFixedKeysAndEveryColourKeyOnly) {
  EXPECT_EQ(PreferenceManager::DefaultFor("VEHICLE_CONTROLS"), engine::SettingValue(2));
  EXPECT_EQ(PreferenceManager::DefaultFor("SFX"), engine::SettingValue("ON"s));
  EXPECT_EQ(PreferenceManager::DefaultFor("VEHICLE_COLOR_SELECTEDJeep"), engine::SettingValue(1));
  // A fixed key with one character added is unknown, which shows that the prefix rule does not
  // reach the fixed keys.
  EXPECT_EQ(PreferenceManager::DefaultFor("LEVEL_SELECTED_"), std::nullopt);
  EXPECT_EQ(PreferenceManager::DefaultFor("music"), std::nullopt);
}

}  // namespace
