#pragma once
// LevelFailedScreenHandler: the level-failed screen. Both buttons clear the fail latch first;
// Restart replays the level, Home goes to the menu. None plays the button sound.
#include "engine/core/Behaviour.h"

namespace game {

class LevelFailedScreenHandler : public engine::Behaviour {
 public:
  void OnRestartButtonClick();
  void OnHomeButtonClick();
};

}  // namespace game
