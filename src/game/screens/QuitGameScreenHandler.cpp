/*
 * Answers the quit prompt: yes asks the platform to quit, while no runs the main menu's entrance
 * again before the prompt over it is hidden, then plays the click.
 */
#include "game/screens/QuitGameScreenHandler.h"

#include "game/audio/AudioManager.h"
#include "game/platform/Platform.h"
#include "game/screens/MainScreenHandler.h"
#include "game/screens/UIManager.h"

namespace game {

void QuitGameScreenHandler::OnYesButtonClick() {
  platform::Quit();
  AudioManager::Instance()->PlayButtonSound();
}

void QuitGameScreenHandler::OnNoButtonClick() {
  UIManager& ui = *UIManager::Instance();
  if (auto* main = ui.Handler<MainScreenHandler>(GameScreens::MainScreen)) main->MoveIn();
  ui.HideScreen(GameScreens::QuitGameScreen);
  AudioManager::Instance()->PlayButtonSound();
}

}  // namespace game
