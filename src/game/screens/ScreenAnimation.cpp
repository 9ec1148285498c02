/*
 * Puts a rectangle at its starting position or scale at once, then leaves the rest to a tween with
 * the caller's easing, so both calls return before the motion has played.
 */
#include "game/screens/ScreenAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "engine/core/Log.h"

namespace game {

void ScreenAnimation::MoveScreen(engine::RectTransform* myRectTransform, float timeToAnimate, glm::vec3 startingPositin,
                                 glm::vec3 endingPosition, engine::Ease myTweenType) {
  // A screen whose rectangle is unset or already destroyed gets a warning and no animation; it
  // stays where it is.
  if (!myRectTransform || !myRectTransform->IsAlive()) {
    engine::log::Warning("ui",
                         "ScreenAnimation::MoveScreen has no rectangle to move (set the screen's MyRectTransform)");
    return;
  }
  myRectTransform->transform().SetPosition(startingPositin);
  engine::Tweens::MoveAnchored(myRectTransform, endingPosition, timeToAnimate).SetEase(myTweenType);
}

void ScreenAnimation::ScaleScreen(engine::RectTransform* myRectTransform, float timeToAnimate, glm::vec3 starting,
                                  glm::vec3 endingPosition, engine::Ease myTweenType) {
  if (!myRectTransform || !myRectTransform->IsAlive()) {
    engine::log::Warning("ui",
                         "ScreenAnimation::ScaleScreen has no rectangle to scale (set the screen's MyRectTransform)");
    return;
  }
  // Set before the tween is made, so the rectangle does not show at its resting size first.
  myRectTransform->transform().SetLocalScale(starting);
  engine::Tweens::Scale(myRectTransform->gameObject(), endingPosition, timeToAnimate).SetEase(myTweenType);
}

}  // namespace game
