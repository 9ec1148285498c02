#include "game/screens/SettingsScreenHandler.h"

#include <string>

#include "engine/ui/Canvas.h"
#include "engine/vehicle/VehicleController.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/PreferenceManager.h"
#include "game/core/ReferenceManager.h"
#include "game/core/Switch.h"
#include "game/core/WindowMode.h"
#include "game/platform/Platform.h"
#include "game/screens/MainScreenHandler.h"
#include "game/screens/UIManager.h"
#include "game/vehicles/GarageScreenHandler.h"
#include "game/vehicles/VehicleManager.h"

namespace game {

namespace {

// A switch's picture: the "on" sprite for "ON", the "off" one for "OFF", nothing otherwise.
void DisplaySwitch(const std::string& stored, engine::UiImage& image, const engine::SpritePtr& on,
                   const engine::SpritePtr& off) {
  if (stored == SwitchName(Switch::ON))
    image.sprite = on;
  else if (stored == SwitchName(Switch::OFF))
    image.sprite = off;
}

void EnableCanvas(const engine::Ref<engine::GameObject>& holder) {
  if (!holder) return;
  if (auto* canvas = holder->GetComponent<engine::Canvas>()) canvas->SetEnabled(true);
}

}  // namespace

void SettingsScreenHandler::OnEnable() {
  DisplayTab();
  DisplaySFXImage();
  DisplayMusicImage();
  DisplayVibrationImage();
  DisplayControlsImages();
  if (fullscreenRow) fullscreenRow->SetActive(WindowMode::HasWindow());
  DisplayFullscreenImage();
}

void SettingsScreenHandler::LateUpdate() { DisplayFullscreenImage(); }

void SettingsScreenHandler::DisplayFullscreenImage() {
  if (!fullscreenButton) return;
  fullscreenButton->sprite = WindowMode::IsFullscreen() ? fullscreenEnableSprite : fullscreenDisableSprite;
}

void SettingsScreenHandler::onFullscreenButtonClick() {
  if (WindowMode::ToggleFullscreen()) DisplayFullscreenImage();
  AudioManager::Instance()->PlayButtonSound();
}

void SettingsScreenHandler::DisplayTab() {
  soundSetting->SetActive(!setting);
  controlsSetting->SetActive(setting);
}

void SettingsScreenHandler::DisplayMusicImage() {
  DisplaySwitch(PreferenceManager::Music(), *musicButton, musicEnableSprite, musicDisableSprite);
}

void SettingsScreenHandler::DisplaySFXImage() {
  DisplaySwitch(PreferenceManager::SFX(), *sfxButton, sfxEnableSprite, sfxDisableSprite);
}

void SettingsScreenHandler::DisplayVibrationImage() {
  DisplaySwitch(PreferenceManager::Vibration(), *vibrationButton, vibrationEnableSprite, vibrationDisableSprite);
}

void SettingsScreenHandler::DisplayControlsImages() {
  const int style = PreferenceManager::VehicleControls();
  if (style < 1 || style > 3) return;
  steeringButton->sprite = style == 1 ? steeringEnableSprite : steeringDisableSprite;
  buttonsButton->sprite = style == 2 ? buttonsEnableSprite : buttonsDisableSprite;
  tiltButton->sprite = style == 3 ? tiltEnableSprite : tiltDisableSprite;
}

void SettingsScreenHandler::onSoundSettingButtonClick() {
  setting = false;
  DisplayTab();
  AudioManager::Instance()->PlayButtonSound();
}

void SettingsScreenHandler::onControlsSettingButtonClick() {
  setting = true;
  DisplayTab();
  AudioManager::Instance()->PlayButtonSound();
}

void SettingsScreenHandler::onMusicButtonClick() {
  if (PreferenceManager::ToggleMusic()) DisplayMusicImage();
  // Always: the main menu's display is what mutes or unmutes the music.
  if (auto* main = UIManager::Instance()->Handler<MainScreenHandler>(GameScreens::MainScreen))
    main->DisplayMusicButtonImage();
}

void SettingsScreenHandler::onSFXButtonClick() {
  const std::string sfx = PreferenceManager::SFX();
  if (sfx == SwitchName(Switch::ON)) {
    PreferenceManager::SetSFX(SwitchName(Switch::OFF));
    DisplaySFXImage();
  } else if (sfx == SwitchName(Switch::OFF)) {
    PreferenceManager::SetSFX(SwitchName(Switch::ON));
    DisplaySFXImage();
    AudioManager::Instance()->PlayButtonSound();  // the first sound of the switched-on effects
  }
}

void SettingsScreenHandler::onVibrationButtonClick() {
  const std::string vibration = PreferenceManager::Vibration();
  if (vibration == SwitchName(Switch::ON)) {
    PreferenceManager::SetVibration(SwitchName(Switch::OFF));
    DisplayVibrationImage();
  } else if (vibration == SwitchName(Switch::OFF)) {
    PreferenceManager::SetVibration(SwitchName(Switch::ON));
    DisplayVibrationImage();
    platform::Vibrate();  // what "on" feels like
  }
}

void SettingsScreenHandler::onControlsButtonClick(int controlNumber) {
  if (controlNumber >= 1 && controlNumber <= 3) {
    PreferenceManager::SetVehicleControls(controlNumber);
    DisplayControlsImages();
  }
  // During a level the vehicle in play takes the stored style at once; in the menus the
  // vehicle takes it up when the next level is set up.
  if (GameManager::Instance() && GameManager::Instance()->isGameStarted) {
    if (auto roster = VehicleManager::Instance()) roster->SetVehicleControls();
  }
  AudioManager::Instance()->PlayButtonSound();
}

void SettingsScreenHandler::onCloseButtonClick() {
  UIManager& ui = *UIManager::Instance();
  if (GameManager::Instance() && GameManager::Instance()->isGameStarted) {
    // Over a running level: bring the driving controls and the minimap back.
    if (auto references = ReferenceManager::Instance()) {
      EnableCanvas(references->rccCanvas);
      EnableCanvas(references->miniMapanvas);
    }
    if (auto roster = VehicleManager::Instance()) {
      if (const Vehicle* vehicle = roster->SelectedVehicle())
        if (engine::VehicleController* controller = VehicleManager::ControllerOf(*vehicle))
          controller->steeringWheelTexture = vehicle->steeringWheelTexture;
    }
  } else {
    // Only one of the two is showing; the other redoes its slide-in whenever it is shown.
    if (auto* main = ui.Handler<MainScreenHandler>(GameScreens::MainScreen)) main->MoveIn();
    if (auto* garage = ui.Handler<GarageScreenHandler>(GameScreens::GarageScreen)) garage->MoveIn();
  }
  ui.HideScreen(GameScreens::SettingsScreen);
  AudioManager::Instance()->PlayButtonSound();
}

}  // namespace game
