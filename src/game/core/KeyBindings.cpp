/*
 * Turns the stored key names into the driving-key table the engine uses. The fixed facts of each
 * action sit in one table, while the player's choice is read from the store on every call, so no
 * binding is held here. A change goes through Remap or ResetToDefaults, which write the store
 * first and then call Apply to rebuild the whole table and hand it to the input service.
 */
#include "game/core/KeyBindings.h"

#include "engine/input/Input.h"
#include "game/core/PreferenceManager.h"

namespace game {

using engine::Key;

namespace {

struct ActionInfo {
  std::string_view label;
  std::string_view storeKey;
  Key defaultKey;
  std::optional<Key> fixed;
};

const ActionInfo& Info(DrivingAction action) {
  // Rows are picked by the enum's number, so they must stay in the order of DrivingAction: Left is
  // 2 and gets STEER LEFT.
  static const ActionInfo infos[] = {
      {"THROTTLE", PreferenceManager::KeyThrottleKey, Key::W, Key::Up},
      {"BRAKE / REVERSE", PreferenceManager::KeyBrakeKey, Key::S, Key::Down},
      {"STEER LEFT", PreferenceManager::KeyLeftKey, Key::A, Key::Left},
      {"STEER RIGHT", PreferenceManager::KeyRightKey, Key::D, Key::Right},
      {"HANDBRAKE", PreferenceManager::KeyHandbrakeKey, Key::Space, std::nullopt},
  };
  return infos[static_cast<int>(action)];
}

// Keys that do something of their own while driving or on the screens that follow a level.
struct Shortcut {
  Key key;
  std::string_view use;
};
constexpr Shortcut kShortcuts[] = {
    {Key::Escape, "back"},
    {Key::P, "pause"},
    {Key::E, "the engine"},
    {Key::L, "the lights"},
    {Key::C, "the camera"},
    {Key::M, "the minimap"},
    {Key::R, "restart"},
    {Key::N, "next level"},
    {Key::H, "home"},
    {Key::F11, "fullscreen"},
    {Key::Return, "the menus"},
    {Key::Tab, "the menus"},
    {Key::Backspace, "skipping a tip"},
};

}  // namespace

std::string_view KeyBindings::Label(DrivingAction action) { return Info(action).label; }
std::string_view KeyBindings::StoreKey(DrivingAction action) { return Info(action).storeKey; }
Key KeyBindings::DefaultKey(DrivingAction action) { return Info(action).defaultKey; }
std::optional<Key> KeyBindings::FixedKey(DrivingAction action) { return Info(action).fixed; }

Key KeyBindings::Bound(DrivingAction action) {
  const std::optional<Key> key = engine::KeyFromName(PreferenceManager::DrivingKey(StoreKey(action)));
  return key.value_or(DefaultKey(action));
}

std::optional<std::string_view> KeyBindings::ShortcutOf(Key key) {
  for (const Shortcut& s : kShortcuts)
    if (s.key == key) return s.use;
  return std::nullopt;
}

std::optional<std::string> KeyBindings::Remap(DrivingAction action, Key key) {
  const std::string name(engine::KeyName(key));
  if (auto use = ShortcutOf(key)) return name + " is kept for " + std::string(*use);
  for (DrivingAction other : kDrivingActions) {
    // The action's own keys are not tested, so picking its present key again, or its own arrow, is
    // accepted.
    if (other == action) continue;
    if (Bound(other) == key || FixedKey(other) == key) return name + " is taken by " + std::string(Label(other));
  }
  PreferenceManager::SetDrivingKey(StoreKey(action), name);
  Apply();
  return std::nullopt;
}

void KeyBindings::ResetToDefaults() {
  // Written directly, not through Remap, which would refuse a default that another action still
  // holds, such as W while Brake is on W.
  for (DrivingAction action : kDrivingActions)
    PreferenceManager::SetDrivingKey(StoreKey(action), engine::KeyName(DefaultKey(action)));
  Apply();
}

engine::DrivingKeys KeyBindings::Table() {
  auto keys = [](DrivingAction action) {
    std::vector<Key> out{Bound(action)};
    // An arrow chosen as the action's own key is listed once: Throttle on W gives W and Up,
    // Throttle on Up gives just Up.
    if (auto fixed = FixedKey(action); fixed && *fixed != out.front()) out.push_back(*fixed);
    return out;
  };
  engine::DrivingKeys table;
  table.throttle = keys(DrivingAction::Throttle);
  table.brake = keys(DrivingAction::Brake);
  table.left = keys(DrivingAction::Left);
  table.right = keys(DrivingAction::Right);
  table.handbrake = keys(DrivingAction::Handbrake);
  return table;
}

void KeyBindings::Apply() { engine::Input::Service().SetDrivingKeys(Table()); }

}  // namespace game
