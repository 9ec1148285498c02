#include "game/levels/LevelPassedScreenHandler.h"

#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/core/PreferenceManager.h"
#include "game/levels/LevelManager.h"
#include "game/levels/SceneExit.h"

namespace game {

void LevelPassedScreenHandler::OnEnable() {
  if (!nextButton) return;
  auto* button = nextButton->GetComponent<engine::Button>();
  auto levels = LevelManager::Instance();
  if (!button || !levels) return;
  button->SetInteractable(PreferenceManager::LevelsSelected() != static_cast<int>(levels->levels.size()));
}

void LevelPassedScreenHandler::OnNextButtonClick() {
  PreferenceManager::SetLevelsSelected(PreferenceManager::LevelsSelected() + 1);
  SceneExit::LeaveForScene(SceneExit::kPlayScene);
}

void LevelPassedScreenHandler::OnRestartButtonClick() { SceneExit::LeaveForScene(SceneExit::kPlayScene); }

void LevelPassedScreenHandler::OnHomeButtonClick() {
  if (auto game = GameManager::Instance()) game->isGameStarted = false;
  SceneExit::LeaveForScene(SceneExit::kMenuScene);
}

}  // namespace game
