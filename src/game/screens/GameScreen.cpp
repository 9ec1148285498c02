/*
 * Starts a screen's entry tween each time its object is enabled, with the values the scene gave
 * it.
 */
#include "game/screens/GameScreen.h"

#include "game/screens/ScreenAnimation.h"
#include "engine/core/Log.h"

namespace game {

void GameScreen::OnEnable() {
  if (MyAnimationType == ScreenAnimations::None) return;
  // An animation type without a rectangle is logged under the screen's name, and the screen opens
  // unanimated instead of dereferencing an empty reference.
  if (!MyRectTransform) {
    engine::log::Writef(engine::log::Level::Warning, "ui",
                        "GameScreen %s has an entry animation but no MyRectTransform to animate",
                        GameScreensName(MyName));
    return;
  }
  if (MyAnimationType == ScreenAnimations::ScaleScreen) {
    ScreenAnimation::ScaleScreen(MyRectTransform.get(), TimeToAnimate, StartingValue, EndingValue, MyTweenType);
  } else if (MyAnimationType == ScreenAnimations::MoveScreen) {
    ScreenAnimation::MoveScreen(MyRectTransform.get(), TimeToAnimate, StartingValue, EndingValue, MyTweenType);
  }
}

}  // namespace game
