#pragma once
// Level: one entry of the level catalogue, filled with the play scene. Entry L - 1 of the
// catalogue describes global level L.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

struct Level {
  std::string levelName;
  // The par time in seconds: parking within it earns a star.
  int levelTime = 0;
  // The bay's yaw (degrees, 0 facing -Z) and the D<->R switches its reference route makes:
  // standing straight in the bay after no more switches earns a star.
  float parkingYaw = 0.0f;
  int gearChangesNeeded = 0;
  // The level's own course; inactive unless this is the selected level.
  engine::Ref<engine::GameObject> levelEnvironment;
  // Where the vehicle starts: its world position and rotation.
  engine::Ref<engine::Transform> vehicleInitialPosition;
};

}  // namespace game
