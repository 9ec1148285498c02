#pragma once
// BeginnerLevelsScreenHandler: the level list of the Beginner category (global levels 1-24).
#include "game/levels/LevelsScreenHandler.h"

namespace game {

class BeginnerLevelsScreenHandler : public LevelsScreenHandler {
 public:
  BeginnerLevelsScreenHandler() : LevelsScreenHandler(1, GameScreens::BeginnerLevelsScreen) {}
};

}  // namespace game
