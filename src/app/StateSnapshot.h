#pragma once
// StateSnapshot: the game's state as one JSON object, for the `state` and `expect` script
// commands.
//
// - Fields filled here from the engine and the game's managers: frame, time, unscaledTime,
//   timeScale, scene (build index of the active scene), screens (the showing screens, drawing
//   order), prefs (every key of the settings store), isGameStarted, isLevelFailed, sfx,
//   ads, vibrations, openedAddresses, shared, perf (FrameTimes).
// - Every other subsystem adds its own field through engine::StateRegistry (Register below is
//   the same call); a registered provider also replaces a field filled here.
// - The fields that scripts rely on are always present, null while what they report does not
//   exist in the current scene: music, sfx, ads, level, vehicle, camera, screens, ...
#include <string>

#include <nlohmann/json.hpp>

#include "engine/device/StateRegistry.h"

namespace app {

class StateSnapshot {
 public:
  static nlohmann::json Take();
  static void Register(const std::string& name, engine::StateRegistry::Provider provider) {
    engine::StateRegistry::Get().Register(name, std::move(provider));
  }
};

}  // namespace app
