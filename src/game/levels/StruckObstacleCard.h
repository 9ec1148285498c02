#pragma once
// StruckObstacleCard: on the level-failed screen, says what was hit and keeps it in sight.
// - Each time the screen shows, `hint` names the struck obstacle ("You hit a cone"), or says
//   "You hit an obstacle" when it told no kind.
// - The card stays in the middle unless the struck point, as the view in use sees it, comes
//   behind it: then the card moves to the other side of the screen (checked each frame, as
//   the view follows the car).
// - `marker` (a ring) sits on the struck point while that point is in front of the camera
//   and on the screen, so the blinking obstacle is found at a glance.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

class StruckObstacleCard : public engine::Behaviour {
 public:
  // The card moves when the point is within this of its outline (more than the marker's radius).
  static constexpr float kClearance = 72.0f;

  engine::Ref<engine::Text> hint;
  engine::Ref<engine::RectTransform> card;
  engine::Ref<engine::GameObject> marker;

  void OnEnable() override;
  void LateUpdate() override;

  // Whether this showing has moved the card aside, clear of the struck point.
  bool movedAside() const { return movedAside_; }

 private:
  // The struck point in the screen root's local units (origin at its centre), if it is seen.
  bool StruckOnScreen(glm::vec2& local) const;
  void KeepClear();

  bool homeKnown_ = false;
  glm::vec3 home_{0.0f};
  bool movedAside_ = false;
};

}  // namespace game
