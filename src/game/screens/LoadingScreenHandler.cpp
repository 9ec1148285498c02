/*
 * Follows a background scene load and hands over to the loaded scene's screen and music. OnEnable
 * passes levelNumber to the coroutine, so a caller must set it before showing this screen; a later
 * change does not affect the load under way. The coroutine then polls the operation once a frame
 * until it is done.
 */
#include "game/screens/LoadingScreenHandler.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "game/ads/AdmobManager.h"
#include "game/audio/AudioManager.h"
#include "game/core/PreferenceManager.h"
#include "game/screens/UIManager.h"

namespace game {

// A load progress of 0.45 gives 0.5, shown as "50%"; 1.0 would give about 1.11 and is held at 1.
float LoadingScreenHandler::SliderProgress(float loadProgress) { return std::clamp(loadProgress / 0.9f, 0.0f, 1.0f); }

std::string LoadingScreenHandler::PercentText(float progress) {
  // nearbyint rounds in the default mode, to nearest with ties to even: 62.5 gives 62.
  const long percent = std::lrint(std::nearbyint(progress * 100.0f));
  return std::to_string(percent) + "%";
}

void LoadingScreenHandler::OnEnable() {
  AdmobManager::Instance()->HideBannerAd();
  FillingSlider->SetValue(0.0f);
  StartCoroutine(LoadAsyncronously(levelNumber));
}

namespace {
// The category track of a level number; none outside 1 to 96.
bool CategoryTrack(int level, Track& track) {
  // Each category spans 24 levels: 24 is still beginner, 25 is intermediate. On false, `track` is
  // left unset, so the caller must check the result before using it.
  if (level >= 1 && level <= 24)
    track = Track::BeginnerCategory;
  else if (level >= 25 && level <= 48)
    track = Track::IntermediateCategory;
  else if (level >= 49 && level <= 72)
    track = Track::AdvanceCategory;
  else if (level >= 73 && level <= 96)
    track = Track::ExpertCategory;
  else
    return false;
  return true;
}
}  // namespace

engine::Coroutine LoadingScreenHandler::LoadAsyncronously(int _sceneIndex) {
  engine::SceneManager& scenes = engine::Engine::Get().scenes();
  // No scene under that index: nothing to load and nothing to show.
  if (!scenes.IsRegistered(_sceneIndex)) co_return;
  std::shared_ptr<engine::AsyncOperation> operation = scenes.LoadSceneAsync(_sceneIndex);
  for (;;) {
    // Tested before the progress is written, so a finished load goes straight to the hand-over
    // without another slider update.
    if (operation->isDone) {
      if (_sceneIndex == 0) {
        UIManager::Instance()->ActivateSpecificScreen(GameScreens::MainScreen);
        AudioManager::Instance()->SetBackgroundMusic(Track::MianMenu);
      } else if (_sceneIndex == 1) {
        UIManager::Instance()->ActivateSpecificScreen(GameScreens::GamePlayScreen);
        Track track;
        // A level outside the four ranges leaves the music as it was.
        if (CategoryTrack(PreferenceManager::LevelsSelected(), track))
          AudioManager::Instance()->SetBackgroundMusic(track);
      }
      co_return;
    }
    const float progress = SliderProgress(operation->progress);
    FillingSlider->SetValue(progress);
    progressTxt->text = PercentText(progress);
    co_await engine::NextFrame{};
  }
}

}  // namespace game
