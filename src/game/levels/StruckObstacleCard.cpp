#include "game/levels/StruckObstacleCard.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "game/levels/StruckObstacle.h"

namespace game {

void StruckObstacleCard::OnEnable() {
  StruckObstacle* struck = StruckObstacle::Current();
  const std::optional<ObstacleKindId> kind = struck ? struck->kind() : std::nullopt;
  if (hint) hint->text = kind ? StruckText(*kind) + ". Try again!" : std::string(kStruckUnknownText);

  if (!card) return;
  if (!homeKnown_) {
    home_ = card->anchoredPosition();
    homeKnown_ = true;
  }
  card->SetAnchoredPosition(home_);
  movedAside_ = false;
  KeepClear();
}

// The view follows the car (and shakes at the strike): the card moves whenever the point comes
// under it, and otherwise stays where it is.
void StruckObstacleCard::KeepClear() {
  glm::vec2 at;
  StruckObstacle* struck = StruckObstacle::Current();
  engine::RectTransform* root = engine::RectOf(gameObject());
  if (!card || !homeKnown_ || !struck || !struck->struck() || !root || !StruckOnScreen(at)) return;
  const glm::vec3 now = card->anchoredPosition();
  const glm::vec2 half = card->size() * 0.5f + kClearance;
  if (std::abs(at.x - now.x) > half.x || std::abs(at.y - now.y) > half.y) return;
  // To the side away from the point, an edge's margin in from the screen's border.
  const float room = root->size().x * 0.5f - card->size().x * 0.5f - 16.0f;
  card->SetAnchoredPosition({at.x > 0.0f ? -room : room, home_.y, home_.z});
  movedAside_ = true;
}

void StruckObstacleCard::LateUpdate() {
  KeepClear();
  if (!marker) return;
  glm::vec2 at;
  StruckObstacle* struck = StruckObstacle::Current();
  const bool seen = struck && struck->struck() && StruckOnScreen(at);
  if (marker->activeSelf() != seen) marker->SetActive(seen);
  if (!seen) return;
  if (engine::RectTransform* rect = engine::RectOf(marker.get())) rect->SetAnchoredPosition({at.x, at.y, 0.0f});
}

bool StruckObstacleCard::StruckOnScreen(glm::vec2& local) const {
  StruckObstacle* struck = StruckObstacle::Current();
  engine::Camera* camera = engine::Camera::main();
  engine::RectTransform* root = engine::RectOf(gameObject());
  if (!struck || !camera || !root) return false;
  const glm::vec2 window = engine::Engine::Get().Service<engine::UiSystem>().screenSize();
  const glm::vec3 p = camera->WorldToScreenPoint(struck->point(), window);
  if (p.z <= 0.0f || p.x < 0.0f || p.y < 0.0f || p.x > window.x || p.y > window.y) return false;
  // The canvas's world is window pixels with y up.
  const std::optional<glm::vec2> inRoot = root->WorldToLocal({p.x, window.y - p.y});
  if (!inRoot) return false;
  local = *inRoot - root->rect().center();
  return true;
}

}  // namespace game
