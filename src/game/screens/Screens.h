#pragma once
// Screens: one entry of the screen manager's list, filled with the scene.
#include "engine/core/Prefab.h"
#include "game/screens/GameScreens.h"

namespace game {

struct Screens {
  // The name the screen is registered under.
  GameScreens ScreenName = GameScreens::MainScreen;
  // The template the screen is created from; the root it builds carries the screen's
  // GameScreen component.
  engine::Prefab GameScreen;
};

}  // namespace game
