#pragma once
// AdvanceLevelsScreenHandler: the level list of the Advance category (global levels 49-72).
#include "game/levels/LevelsScreenHandler.h"

namespace game {

class AdvanceLevelsScreenHandler : public LevelsScreenHandler {
 public:
  AdvanceLevelsScreenHandler() : LevelsScreenHandler(3, GameScreens::AdvanceLevelsScreen) {}
};

}  // namespace game
