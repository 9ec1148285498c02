/*
 * Handles the failed screen's buttons: Restart and Home reset GameManager flags and then leave
 * through SceneExit, while Show me only passes a request to ShowMe.
 */
#include "game/levels/LevelFailedScreenHandler.h"

#include "game/core/GameManager.h"
#include "game/core/PreferenceManager.h"
#include "game/levels/SceneExit.h"
#include "game/levels/ShowMe.h"

namespace game {

void LevelFailedScreenHandler::OnEnable() {
  if (showMeButton) showMeButton->SetActive(ShowMe::OfferedOnFailure(PreferenceManager::LevelsSelected()));
}

void LevelFailedScreenHandler::OnRestartButtonClick() {
  // LevelRunRecorder::Update stops counting while this flag is set, so it is cleared before the
  // replay.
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

void LevelFailedScreenHandler::onShowMeButtonClick() {
  if (ShowMe::HasInstance()) ShowMe::Instance()->Request();
}

}  // namespace game
