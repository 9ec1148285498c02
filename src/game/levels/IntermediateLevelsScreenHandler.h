#pragma once
// IntermediateLevelsScreenHandler: the level list of the Intermediate category (global levels 25-48).
#include "game/levels/LevelsScreenHandler.h"

namespace game {

class IntermediateLevelsScreenHandler : public LevelsScreenHandler {
 public:
  IntermediateLevelsScreenHandler() : LevelsScreenHandler(2, GameScreens::IntermediateLevelsScreen) {}
};

}  // namespace game
