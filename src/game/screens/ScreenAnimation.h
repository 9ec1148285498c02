#pragma once
// ScreenAnimation: the two entry animations of the screens. Each sets its start at once and
// hands the motion to the tweens; neither cancels a tween already running on the rectangle.
#include <glm/vec3.hpp>

#include "engine/tween/Easing.h"

namespace engine {
class RectTransform;
}

namespace game {

class ScreenAnimation {
 public:
  ScreenAnimation() = delete;

  // Puts the rectangle at the world position `startingPositin` now, then moves its anchored
  // position (canvas units) to `endingPosition` in `timeToAnimate` seconds.
  static void MoveScreen(engine::RectTransform* myRectTransform, float timeToAnimate, glm::vec3 startingPositin,
                         glm::vec3 endingPosition, engine::Ease myTweenType);
  // Sets the rectangle's local scale to `starting` now, then scales it to `endingPosition`
  // in `timeToAnimate` seconds.
  static void ScaleScreen(engine::RectTransform* myRectTransform, float timeToAnimate, glm::vec3 starting,
                          glm::vec3 endingPosition, engine::Ease myTweenType);
};

}  // namespace game
