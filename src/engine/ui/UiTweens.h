#pragma once
// UI tweens, next to the engine's move / turn / scale (engine/tween/TweenRunner.h):
//
//   engine::Tweens::MoveAnchored(panel, {0, 0, 0}, 0.5f).SetEase(engine::Ease::BackOut);
//
// The tween belongs to the rectangle's object, so Tweens::Cancel(object) stops it; it starts
// from the anchored position the rectangle has when the tween is made.
#include <glm/vec3.hpp>

#include "engine/tween/TweenRunner.h"

namespace engine {

class RectTransform;

namespace Tweens {
Tween& MoveAnchored(RectTransform* rect, const glm::vec3& anchoredPosition, float seconds);
}  // namespace Tweens

}  // namespace engine
