/*
 * Remembers the first obstacle struck since the gameplay screen was enabled; later hits are
 * ignored until OnEnable clears the record.
 */
#include "game/levels/StruckObstacle.h"

#include "engine/core/GameObject.h"
#include "game/screens/UIManager.h"

namespace game {

void StruckObstacle::OnEnable() {
  struck_ = false;
  kind_.reset();
  point_ = glm::vec3(0.0f);
}

void StruckObstacle::Record(const engine::GameObject& obstacle, const glm::vec3& point) {
  if (struck_) return;
  struck_ = true;
  // struck_ is kept apart from kind_, so an obstacle without a kind still counts as struck and
  // leaves kind_ empty.
  if (const ObstacleKind* kind = ObstacleKind::Of(obstacle)) kind_ = kind->kind;
  point_ = point;
}

StruckObstacle* StruckObstacle::Current() {
  auto ui = UIManager::Instance();
  if (!ui) return nullptr;
  GameScreen* screen = ui->Screen(GameScreens::GamePlayScreen);
  return screen ? screen->gameObject()->GetComponent<StruckObstacle>() : nullptr;
}

}  // namespace game
