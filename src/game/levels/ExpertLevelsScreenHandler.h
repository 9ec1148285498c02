#pragma once
// ExpertLevelsScreenHandler: the level list of the Expert category (global levels 73-96).
#include "game/levels/LevelsScreenHandler.h"

namespace game {

class ExpertLevelsScreenHandler : public LevelsScreenHandler {
 public:
  ExpertLevelsScreenHandler() : LevelsScreenHandler(4, GameScreens::ExpertLevelsScreen) {}
};

}  // namespace game
