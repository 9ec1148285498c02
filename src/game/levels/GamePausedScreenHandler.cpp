/*
 * Answers the pause screen's buttons. Each handler lifts the pause first, then either hands the
 * running level back or passes control on to a scene change or the demo.
 */
#include "game/levels/GamePausedScreenHandler.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"
#include "game/levels/GamePlayScreenHandler.h"
#include "game/levels/SceneExit.h"
#include "game/levels/ShowMe.h"
#include "game/screens/UIManager.h"

namespace game {

void GamePausedScreenHandler::onResumeButtonClick() {
  SceneExit::Unpause();
  // Pausing also switched off the camera's listener and the driving controls, which Unpause does
  // not cover here, so Resume restores both itself.
  if (engine::GameObject* camera = engine::GameObject::FindWithTag("MainCamera"))
    if (auto* listener = camera->GetComponent<engine::AudioListener>()) listener->SetEnabled(true);
  GamePlayScreenHandler::ShowDrivingControls();
  UIManager::Instance()->HideScreen(GameScreens::GamePausedScreen);
}

void GamePausedScreenHandler::onRestartButtonClick() {
  SceneExit::Unpause();
  SceneExit::LeaveForScene(SceneExit::kPlayScene);
}

void GamePausedScreenHandler::onHomeButtonClick() {
  SceneExit::Unpause();
  // Cleared before leaving, so the flag is already down when the menu scene is asked for.
  if (auto game = GameManager::Instance()) game->isGameStarted = false;
  SceneExit::LeaveForScene(SceneExit::kMenuScene);
}

void GamePausedScreenHandler::onShowMeButtonClick() {
  SceneExit::Unpause();
  if (ShowMe::HasInstance()) ShowMe::Instance()->Request();
}

}  // namespace game
