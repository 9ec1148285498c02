/*
 * Handles the garage's buttons by writing each choice to the preference store and then redrawing
 * marks, swatches and paint from what the store holds, so the write has to come first. Paint and
 * swatches go through VehicleManager and camera moves through CameraHandler; either step is
 * skipped when Instance() gives nothing. Leaving for another screen takes two steps: the panels
 * start to slide out, and a delayed call opens the next screen.
 */
#include "game/vehicles/GarageScreenHandler.h"

#include "engine/tween/TweenRunner.h"
#include "game/audio/AudioManager.h"
#include "game/camera/CameraHandler.h"
#include "game/core/PreferenceManager.h"
#include "game/screens/MenuHub.h"
#include "game/screens/UIManager.h"
#include "game/vehicles/VehicleManager.h"

namespace game {

namespace {

void DisplayVehicleColors() {
  if (auto roster = VehicleManager::Instance()) roster->DisplayVehicleColors();
}

}  // namespace

void GarageScreenHandler::OnEnable() {
  PaintSelectedVehicle();
  DisplayMusicButtonImage();
  DisplayCarSelectionImage();
  DisplayVehicleColors();
  MoveIn();
}

// ApplyColor also stores the number it is given; here that is the number just read, so the stored
// colour stays the same.
void GarageScreenHandler::PaintSelectedVehicle() {
  auto roster = VehicleManager::Instance();
  if (!roster) return;
  if (const Vehicle* selected = roster->SelectedVehicle()) roster->ApplyColor(selected->VehicleColorSelected());
}

// Any number outside 1 to 5 gives nullptr, which onCarButtonClick treats as a press that only
// clicks.
engine::GameObject* GarageScreenHandler::SelectionImage(int carNumber) const {
  switch (carNumber) {
    case 1: return car1SelectionImage.get();
    case 2: return car2SelectionImage.get();
    case 3: return car3SelectionImage.get();
    case 4: return car4SelectionImage.get();
    case 5: return car5SelectionImage.get();
    default: return nullptr;
  }
}

void GarageScreenHandler::onCarButtonClick(int _carNumber) {
  engine::GameObject* mark = SelectionImage(_carNumber);
  // The vehicle already chosen (its mark showing) only clicks.
  if (mark && !mark->activeSelf()) {
    // Stored before the calls below, since each of them reads the selected number back; in another
    // order they would redraw the previous vehicle.
    PreferenceManager::SetVehicleSelected(_carNumber);
    DisplayCarSelectionImage();
    DisplayVehicleColors();
    PaintSelectedVehicle();
    if (auto rig = CameraHandler::Instance()) rig->MoveTowardsVehicle();
  }
  AudioManager::Instance()->PlayButtonSound();
}

void GarageScreenHandler::onCarColorButtonClick(int _colorNumber) {
  if (auto roster = VehicleManager::Instance()) roster->ApplyColor(_colorNumber);
  if (auto rig = CameraHandler::Instance(); rig && rig->transform().childCount() > 0) {
    // Whatever the first child shows starts afresh.
    engine::GameObject* child = rig->transform().GetChild(0)->gameObject();
    child->SetActive(false);
    child->SetActive(true);
  }
  AudioManager::Instance()->PlaySpraySound();
}

void GarageScreenHandler::onPaintWindowButtonClick() {
  // The flag flips as the slide starts, not when it ends, so a second press during the slide sends
  // the window back the other way.
  if (isPaintWindowDisplayed) {
    engine::Tweens::Move(paintWindow.get(), upPosition->transform().position(), kSlideSeconds);
    paintWindowMoveButton->sprite = moveDownSprite;
    isPaintWindowDisplayed = false;
  } else {
    engine::Tweens::Move(paintWindow.get(), downPosition->transform().position(), kSlideSeconds);
    paintWindowMoveButton->sprite = moveUpSprite;
    isPaintWindowDisplayed = true;
  }
  AudioManager::Instance()->PlayButtonSound();
}

void GarageScreenHandler::onMusicButtonClick() {
  // No click: the music itself answers.
  if (PreferenceManager::ToggleMusic()) DisplayMusicButtonImage();
}

void GarageScreenHandler::DisplayMusicButtonImage() { menu_hub::DisplayMusicButtonImage(*this); }

void GarageScreenHandler::DisplayCarSelectionImage() {
  const int selected = PreferenceManager::VehicleSelected();
  // With a stored number outside 1 to 5 the marks stay as they are, rather than all being switched
  // off.
  if (selected < 1 || selected > 5) return;
  for (int n = 1; n <= 5; ++n)
    if (engine::GameObject* mark = SelectionImage(n)) mark->SetActive(n == selected);
}

void GarageScreenHandler::onSettingsButtonClick() {
  MoveOut();
  // The wait equals the slide time (both 0.5 s), so settings opens as the panels finish leaving;
  // change the two constants together.
  Invoke(&GarageScreenHandler::DisplaySettingsScreen, kHandOverSeconds);
  AudioManager::Instance()->PlayButtonSound();
}

void GarageScreenHandler::DisplaySettingsScreen() {
  UIManager::Instance()->ActivateScreen(GameScreens::SettingsScreen);
}

void GarageScreenHandler::onPlayButtonClick() {
  if (auto rig = CameraHandler::Instance()) rig->MoveTowardsMainScreen();
  MoveOut();
  Invoke(&GarageScreenHandler::DisplayMainScreen, kHandOverSeconds);
  AudioManager::Instance()->PlayButtonSound();
  AudioManager::Instance()->SetBackgroundMusic(Track::MianMenu);
}

// Hides the garage along with the other listed screens, so OnEnable runs again on the next visit.
void GarageScreenHandler::DisplayMainScreen() {
  UIManager::Instance()->ActivateSpecificScreen(GameScreens::MainScreen);
}

void GarageScreenHandler::MoveIn() { menu_hub::MovePanelsIn(*this, kSlideSeconds); }

void GarageScreenHandler::MoveOut() { menu_hub::MovePanelsOut(*this, kSlideSeconds); }

}  // namespace game
