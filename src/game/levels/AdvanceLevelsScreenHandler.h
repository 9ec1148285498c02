#pragma once
// AdvanceLevelsScreenHandler: the level list of the Advance category (global levels 49-72).
#include "game/levels/LevelsScreenHandler.h"

class AdvanceLevelsScreenHandler : public LevelsScreenHandler {
public:
    AdvanceLevelsScreenHandler() : LevelsScreenHandler(3, GameScreens::AdvanceLevelsScreen) {}
};
