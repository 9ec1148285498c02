#pragma once
// LevelFailedScreenHandler: the level-failed screen. Both buttons clear the fail latch first;
// Restart replays the level, Home goes to the menu, Show me (offered from the second failure
// of the level in a row) replays it driven by the autopilot. None plays the button sound.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class LevelFailedScreenHandler : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> showMeButton;

  void OnEnable() override;
  void OnRestartButtonClick();
  void OnHomeButtonClick();
  void onShowMeButtonClick();
};

}  // namespace game
