/*
 * Starts a tween that moves a rectangle's anchored position in a straight line from its present
 * value to a target.
 */
#include "engine/ui/UiTweens.h"

#include <glm/common.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::Tweens {

Tween& MoveAnchored(RectTransform* rect, const glm::vec3& to, float seconds) {
  glm::vec3 from = rect->anchoredPosition();
  // The callback outlives this call, so it holds a Ref rather than `rect`.
  Ref<RectTransform> target(rect);
  return Engine::Get().tweens().Add(rect->gameObject(), seconds, [target, from, to](float e) {
    // The rectangle may be removed from a living object.
    if (RectTransform* r = target.get()) r->SetAnchoredPosition(e >= 1.0f ? to : glm::mix(from, to, e));
  });
}

}  // namespace engine::Tweens
