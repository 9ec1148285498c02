#pragma once
// KeyBindings: the driving keys the player chose. Each action has one key of the player's
// choice, stored under its own key ("KEY_THROTTLE" holds "W"), and the arrow key that always
// drives it too; the engine gets the whole table through Apply().
//
// - Remap refuses a key another action uses (its chosen key or its arrow) and the keys the
//   game keeps for its own shortcuts, with a line for the player saying why.
// - A stored name the engine does not know reads as the action's default key.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/DrivingKeys.h"
#include "engine/input/Key.h"

namespace game {

enum class DrivingAction { Throttle, Brake, Left, Right, Handbrake };
inline constexpr std::array<DrivingAction, 5> kDrivingActions = {
    DrivingAction::Throttle, DrivingAction::Brake, DrivingAction::Left, DrivingAction::Right, DrivingAction::Handbrake};

class KeyBindings {
 public:
  KeyBindings() = delete;

  // "THROTTLE", "BRAKE / REVERSE", "STEER LEFT", "STEER RIGHT", "HANDBRAKE".
  static std::string_view Label(DrivingAction action);
  static std::string_view StoreKey(DrivingAction action);
  static engine::Key DefaultKey(DrivingAction action);
  // The arrow that always drives the action, if it has one (the handbrake has none).
  static std::optional<engine::Key> FixedKey(DrivingAction action);
  // The key the player chose for the action (or its default).
  static engine::Key Bound(DrivingAction action);

  // Binds the key to the action, stores it and applies the table. Returns nothing when done,
  // or the line telling the player why the key is refused (then nothing changes).
  static std::optional<std::string> Remap(DrivingAction action, engine::Key key);
  // Every action back to its default key, stored and applied.
  static void ResetToDefaults();
  // The engine's table from what is stored: the chosen key and the arrow of each action.
  static engine::DrivingKeys Table();
  static void Apply();

  // What the game uses the key for outside driving ("the engine"), if it keeps it.
  static std::optional<std::string_view> ShortcutOf(engine::Key key);
};

}  // namespace game
