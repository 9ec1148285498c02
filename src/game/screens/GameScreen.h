#pragma once
// GameScreen: the behaviour on every screen. Each time the screen's object becomes active it
// plays the screen's entry animation. Everything but MyName is set per screen in the scene;
// the screen manager writes MyName when it creates the screen.
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Easing.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/GameScreens.h"
#include "game/screens/ScreenAnimations.h"

namespace game {

class GameScreen : public engine::Behaviour {
 public:
  ScreenAnimations MyAnimationType = ScreenAnimations::None;
  GameScreens MyName = GameScreens::MainScreen;
  // The rectangle the animation moves or scales: the screen's own or one of its panels.
  engine::Ref<engine::RectTransform> MyRectTransform;
  float TimeToAnimate = 0.0f;
  // Start and end world/anchored position (MoveScreen) or local scale (ScaleScreen).
  glm::vec3 StartingValue{0.0f};
  glm::vec3 EndingValue{0.0f};
  engine::Ease MyTweenType = engine::Ease::Linear;
  // Where the keyboard and pad focus lands each time the screen opens; unset (or not
  // interactable then): the screen's first control in reading order.
  engine::Ref<engine::Selectable> mainButton;

  void OnEnable() override;
};

}  // namespace game
