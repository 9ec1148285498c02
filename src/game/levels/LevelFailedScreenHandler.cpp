#include "game/levels/LevelFailedScreenHandler.h"

#include "game/core/GameManager.h"
#include "game/levels/SceneExit.h"

namespace game {

void LevelFailedScreenHandler::OnRestartButtonClick() {
  if (auto game = GameManager::Instance()) game->isLevelFailed = false;
  SceneExit::LeaveForScene(SceneExit::kPlayScene);
}

void LevelFailedScreenHandler::OnHomeButtonClick() {
  if (auto game = GameManager::Instance()) {
    game->isLevelFailed = false;
    game->isGameStarted = false;
  }
  SceneExit::LeaveForScene(SceneExit::kMenuScene);
}

}  // namespace game
