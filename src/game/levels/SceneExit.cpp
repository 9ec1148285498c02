/*
 * Leaves a level by way of the loading screen. LeaveForScene needs a UIManager to exist, and it
 * ends a running or pending demo before it switches screens.
 */
#include "game/levels/SceneExit.h"

#include "engine/audio/AudioSource.h"
#include "engine/time/Time.h"
#include "game/audio/AudioManager.h"
#include "game/levels/ShowMe.h"
#include "game/screens/LoadingScreenHandler.h"
#include "game/screens/UIManager.h"

namespace game {

void SceneExit::LeaveForScene(int sceneIndex) {
  ShowMe::NoteLeaving(/*home=*/sceneIndex == kMenuScene);
  UIManager& ui = *UIManager::Instance();
  // The scene number is written before the screen is activated, so the screen already has it when
  // it appears.
  if (auto* loading = ui.Handler<LoadingScreenHandler>(GameScreens::LoadingScreen)) loading->levelNumber = sceneIndex;
  ui.ActivateSpecificScreen(GameScreens::LoadingScreen);
}

void SceneExit::Unpause() {
  engine::Time::SetTimeScale(1.0f);
  if (auto audio = AudioManager::Instance(); audio && audio->backgroundTrackAudioSource)
    audio->backgroundTrackAudioSource->SetVolume(AudioManager::MusicLevel());
}

}  // namespace game
