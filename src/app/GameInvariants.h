#pragma once
// GameInvariants: what must hold after every frame of the game, whatever the player did.
// The monkey checks them frame by frame; tests can call Check() on any running game.
//
// - Managers: each of the four that survive scene loads (game, screens, audio, ads) exists
//   exactly once and is the registered instance; each scene-bound one (references, levels,
//   roster, camera rig) exists at most once, and when it exists it is the registered one.
// - Screens: while a screen manager exists, at least one screen shows.
// - Time: the time scale is 0 only while the pause screen shows.
// - Stored values: every key is one the game knows, of its kind, within its range (switches
//   "ON" or "OFF", levels 1..96, progress 1..25, vehicles 1..5, controls 1..3, colours 1..7,
//   minimap 0 or 1, driving view 0, 2, 3 or 4). Can be switched off for a store that was
//   filled with strange values on purpose.
// - Dead references: Ref<T> asserts when a destroyed object is used, and the sanitizer build
//   catches raw use after free; neither needs a check here.
//
// Counting managers walks every object, so it is redone after each scene load and otherwise
// every kRecountFrames frames.
#include <cstdint>
#include <optional>
#include <string>

namespace app {

class GameInvariants {
 public:
  static constexpr int kRecountFrames = 60;

  explicit GameInvariants(bool checkStoredValues = true) : checkStoredValues_(checkStoredValues) {}

  // The first invariant that does not hold, said as "<what should hold>: <what was found>".
  std::optional<std::string> Check();

  // Why a stored value breaks the rules, or nothing when it keeps them (exposed for tests).
  static std::optional<std::string> StoredValueProblem(const std::string& key, const std::string* text,
                                                       const std::int32_t* number);

 private:
  std::optional<std::string> CheckManagers();
  std::optional<std::string> CheckScreensAndTime();
  std::optional<std::string> CheckStoredValues();

  bool checkStoredValues_;
  int lastLoadCount_ = -1;
  int framesSinceCount_ = kRecountFrames;
};

}  // namespace app
