#pragma once
// LevelPassedScreenHandler: the level-passed screen. Next plays the following level (even
// the first of the next category; it cannot be pressed after the last level), Restart plays
// this one again, Home goes to the menu. None plays the button sound.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class LevelPassedScreenHandler : public engine::Behaviour {
 public:
  // The object carrying the Next button.
  engine::Ref<engine::GameObject> nextButton;

  // Each time the screen is shown: Next is interactable unless the last level was played.
  void OnEnable() override;

  void OnNextButtonClick();
  void OnRestartButtonClick();
  void OnHomeButtonClick();
};

}  // namespace game
