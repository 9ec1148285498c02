#pragma once
// Level: one entry of the level catalogue, filled with the play scene. Entry L - 1 of the
// catalogue describes global level L.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

struct Level {
  // Scene data that nothing reads: the game has no level timer.
  std::string levelName;
  int levelTime = 0;
  // The level's own course; inactive unless this is the selected level.
  engine::Ref<engine::GameObject> levelEnvironment;
  // Where the vehicle starts: its world position and rotation.
  engine::Ref<engine::Transform> vehicleInitialPosition;
};

}  // namespace game
