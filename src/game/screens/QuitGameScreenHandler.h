#pragma once
// QuitGameScreenHandler: the prompt that asks whether to leave the game.
#include "engine/core/Behaviour.h"

namespace game {

class QuitGameScreenHandler : public engine::Behaviour {
 public:
  void OnYesButtonClick();
  void OnNoButtonClick();
};

}  // namespace game
