#pragma once
// GamePausedScreenHandler: the pause screen over a level. Every button first undoes the pause
// (time scale 1, music volume 1). Resume gives the level back (the camera's listener and the
// driving controls too); Restart replays the level from its start; Home goes to the menu;
// Show me replays it driven by the autopilot.
// None plays the button sound.
#include "engine/core/Behaviour.h"

namespace game {

class GamePausedScreenHandler : public engine::Behaviour {
 public:
  void onResumeButtonClick();
  void onRestartButtonClick();
  void onHomeButtonClick();
  void onShowMeButtonClick();
};

}  // namespace game
