/*
 * Leads from the menu to the other screens and keeps the side panels, category highlight and music
 * button up to date. Settings, about, exit and garage share one path: MoveOut starts the slide,
 * and a delayed Display call opens the screen. The category buttons open their list at once,
 * without a slide. The work on the panels and the music button goes through menu_hub, which is
 * given this handler.
 */
#include "game/screens/MainScreenHandler.h"

#include "game/ads/AdmobManager.h"
#include "game/audio/AudioManager.h"
#include "game/camera/CameraHandler.h"
#include "game/core/PreferenceManager.h"
#include "game/screens/MenuHub.h"
#include "game/screens/UIManager.h"

namespace game {

namespace {
constexpr float kSlideSeconds = 0.5f;
// Matches the slide's length: if shorter, the next screen would open while the panels still move;
// if longer, the menu would stand without them.
constexpr float kHandOverSeconds = 0.5f;
}  // namespace

void MainScreenHandler::OnEnable() {
  AdmobManager::Instance()->DisplayBannerAd();
  // Matches none of the four images, so a highlight left from an earlier visit is cleared.
  levelCategorySelected = 5;
  DisplayLevelCategorySelectionImage();
  // The stored music switch reaches the music here, at start-up and after every level.
  DisplayMusicButtonImage();
  MoveIn();
}

void MainScreenHandler::onlevelCategoryButtonClick(int categoryNumber) {
  UIManager& ui = *UIManager::Instance();
  switch (categoryNumber) {
    case 1: ui.ActivateScreen(GameScreens::BeginnerLevelsScreen); break;
    case 2: ui.ActivateScreen(GameScreens::IntermediateLevelsScreen); break;
    case 3: ui.ActivateScreen(GameScreens::AdvanceLevelsScreen); break;
    case 4: ui.ActivateScreen(GameScreens::ExpertLevelsScreen); break;
    // Any other number opens nothing but is still stored below, which turns all four highlights
    // off.
    default: break;
  }
  levelCategorySelected = categoryNumber;
  DisplayLevelCategorySelectionImage();
  AudioManager::Instance()->PlayButtonSound();
}

void MainScreenHandler::onSettingsButtonClick() {
  MoveOut();
  // While this call is pending, KeyCommands ignores the keys for this screen.
  Invoke(&MainScreenHandler::DisplaySettingsScreen, kHandOverSeconds);
  AudioManager::Instance()->PlayButtonSound();
}

void MainScreenHandler::onAboutUsButtonClick() {
  MoveOut();
  Invoke(&MainScreenHandler::DisplayAboutUsScreen, kHandOverSeconds);
  AudioManager::Instance()->PlayButtonSound();
}

void MainScreenHandler::onExitButtonClick() {
  MoveOut();
  Invoke(&MainScreenHandler::DisplayExitScreen, kHandOverSeconds);
  AudioManager::Instance()->PlayButtonSound();
}

void MainScreenHandler::onGarageButtonClick() {
  // The camera and the music change at the click, not with the delayed call, so both are under way
  // before the garage shows.
  if (auto rig = CameraHandler::Instance()) rig->MoveTowardsVehicle();
  MoveOut();
  Invoke(&MainScreenHandler::DisplayGarageScreen, kHandOverSeconds);
  AudioManager::Instance()->PlayButtonSound();
  AudioManager::Instance()->SetBackgroundMusic(Track::Garage);
}

// The button is redrawn only when ToggleMusic returns true; otherwise it stays as it is.
void MainScreenHandler::onMusicButtonClick() {
  // No click: the music itself answers.
  if (PreferenceManager::ToggleMusic()) DisplayMusicButtonImage();
}

void MainScreenHandler::DisplaySettingsScreen() { UIManager::Instance()->ActivateScreen(GameScreens::SettingsScreen); }

void MainScreenHandler::DisplayAboutUsScreen() { UIManager::Instance()->ActivateScreen(GameScreens::AboutUsScreen); }

void MainScreenHandler::DisplayExitScreen() { UIManager::Instance()->ActivateScreen(GameScreens::QuitGameScreen); }

void MainScreenHandler::DisplayGarageScreen() {
  UIManager::Instance()->ActivateSpecificScreen(GameScreens::GarageScreen);
}

// A screen opened over the menu does not disable it, so OnEnable does not run again on closing.
// Such a screen has to call this itself, as HideAboutUsScreen does.
void MainScreenHandler::MoveIn() { menu_hub::MovePanelsIn(*this, kSlideSeconds); }

void MainScreenHandler::MoveOut() { menu_hub::MovePanelsOut(*this, kSlideSeconds); }

void MainScreenHandler::DisplayMusicButtonImage() { menu_hub::DisplayMusicButtonImage(*this); }

void MainScreenHandler::DisplayLevelCategorySelectionImage() {
  // All four images are set from the one number, so at most one shows: 2 lights the second and
  // turns the others off.
  level1SelectionImage->SetActive(levelCategorySelected == 1);
  level2SelectionImage->SetActive(levelCategorySelected == 2);
  level3SelectionImage->SetActive(levelCategorySelected == 3);
  level4SelectionImage->SetActive(levelCategorySelected == 4);
}

}  // namespace game
