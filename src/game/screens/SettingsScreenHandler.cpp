/*
 * Draws the settings from the stored preferences and writes each choice back before redrawing. The
 * click and slider handlers change a preference, pass it on to the audio, the vehicle or the
 * display where that is needed, and then call the matching Display method. Choosing a driving key
 * spans several frames: a row click sets waitingForKey_, Update takes the next key pressed, and
 * StopWaitingForKey ends the wait from wherever it is given up. Closing hands over to the running
 * level or to the menu underneath.
 */
#include "game/screens/SettingsScreenHandler.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/vehicle/VehicleController.h"
#include "game/audio/AudioManager.h"
#include "game/core/DisplayQuality.h"
#include "game/core/FrameRateReadout.h"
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

// Accepts an unset holder or one without a Canvas, so that closing the screen carries on either
// way.
void EnableCanvas(const engine::Ref<engine::GameObject>& holder) {
  if (!holder) return;
  if (auto* canvas = holder->GetComponent<engine::Canvas>()) canvas->SetEnabled(true);
}

// Clamps, then rounds to the nearest whole number: 0.456 becomes 46 and 1.2 becomes 100. Rounding
// also lets a stored 29, shown on the slider as 0.29, come back as 29 despite float error.
int ToVolume(float sliderValue) { return static_cast<int>(std::lround(std::clamp(sliderValue, 0.0f, 1.0f) * 100.0f)); }

// The frame a key row started waiting: the key that pressed the row is not its answer.
long long waitStartedFrame = -1;

}  // namespace

void SettingsScreenHandler::OnEnable() {
  DisplayTab();
  DisplaySFXImage();
  DisplayMusicImage();
  DisplayVibrationImage();
  DisplayControlsImages();
  DisplayVolumes();
  DisplayDisplaySection();
  if (keyMessage) keyMessage->text.clear();
  DisplayKeys();
  if (fullscreenRow) fullscreenRow->SetActive(WindowMode::HasWindow());
  DisplayFullscreenImage();
}

// A wait left open would let the next key pressed after reopening rebind a row the player had
// forgotten.
void SettingsScreenHandler::OnDisable() { StopWaitingForKey(); }

void SettingsScreenHandler::DisplayVolumes() {
  auto show = [](const engine::Ref<engine::Slider>& slider, const engine::Ref<engine::Text>& text, int stored) {
    const int volume = std::clamp(stored, 0, 100);
    // Set without notifying, since a notification would come back through the volume handlers into
    // this same redraw.
    if (slider) slider->SetValueWithoutNotify(static_cast<float>(volume) / 100.0f);
    if (text) text->text = std::to_string(volume);
  };
  show(musicVolumeSlider, musicVolumeText, PreferenceManager::MusicVolume());
  show(sfxVolumeSlider, sfxVolumeText, PreferenceManager::SFXVolume());
}

void SettingsScreenHandler::DisplayDisplaySection() {
  if (fpsButton) DisplaySwitch(PreferenceManager::ShowFps(), *fpsButton, fpsEnableSprite, fpsDisableSprite);
  const int quality = DisplayQuality::Current();
  // The index of a button is the quality it stands for, so a current quality outside the array
  // marks none of them.
  for (int i = 0; i < static_cast<int>(qualityButtons.size()); ++i)
    if (qualityButtons[i]) qualityButtons[i]->sprite = i == quality ? qualityEnableSprite : qualityDisableSprite;
}

// Rows are found by the action's number, so keyTexts has to follow DrivingAction's order. The
// waiting row shows the prompt in place of its key.
void SettingsScreenHandler::DisplayKeys() {
  for (DrivingAction action : kDrivingActions) {
    const auto& text = keyTexts[static_cast<int>(action)];
    if (!text) continue;
    text->text = waitingForKey_ == action ? std::string("PRESS A KEY")
                                          : std::string(engine::KeyName(KeyBindings::Bound(action)));
  }
}

// The slider and the step buttons both end here. A value equal to the stored one is not written
// again, but the redraw still happens, so a slider dragged to 0.456 settles at 0.46, the volume
// really stored.
void SettingsScreenHandler::SetMusicVolume(int volume) {
  volume = std::clamp(volume, 0, 100);
  if (volume != PreferenceManager::MusicVolume()) PreferenceManager::SetMusicVolume(volume);
  AudioManager::Instance()->ApplyVolumes();
  DisplayVolumes();
}

void SettingsScreenHandler::SetSFXVolume(int volume) {
  volume = std::clamp(volume, 0, 100);
  if (volume != PreferenceManager::SFXVolume()) PreferenceManager::SetSFXVolume(volume);
  AudioManager::Instance()->ApplyVolumes();
  DisplayVolumes();
}

void SettingsScreenHandler::onMusicVolumeChanged(float value) { SetMusicVolume(ToVolume(value)); }
void SettingsScreenHandler::onSFXVolumeChanged(float value) { SetSFXVolume(ToVolume(value)); }

void SettingsScreenHandler::onMusicVolumeButtonClick(int step) {
  // The stored value is clamped before the step as well as after it: a stored 130 with a step of
  // -10 gives 90, where clamping only the result would give 100.
  SetMusicVolume(std::clamp(PreferenceManager::MusicVolume(), 0, 100) + step);
}

void SettingsScreenHandler::onSFXVolumeButtonClick(int step) {
  SetSFXVolume(std::clamp(PreferenceManager::SFXVolume(), 0, 100) + step);
  AudioManager::Instance()->PlayButtonSound();  // heard at the new volume
}

void SettingsScreenHandler::onShowFpsButtonClick() {
  // When the toggle returns false, the picture, the readout and the click sound are all left
  // alone.
  if (!PreferenceManager::ToggleShowFps()) return;
  DisplayDisplaySection();
  if (auto readout = FrameRateReadout::Instance()) readout->Display();
  AudioManager::Instance()->PlayButtonSound();
}

void SettingsScreenHandler::onQualityButtonClick(int quality) {
  DisplayQuality::Choose(quality);
  // Reads the quality back from DisplayQuality, so the mark shows what is in force and not simply
  // what was clicked.
  DisplayDisplaySection();
  AudioManager::Instance()->PlayButtonSound();
}

void SettingsScreenHandler::onKeyBindingButtonClick(int action) {
  // Worked out before StopWaitingForKey clears waitingForKey_. Clicking the waiting row again only
  // cancels; clicking another row moves the wait there. A number outside the actions also just
  // ends the wait.
  const bool same = waitingForKey_ && static_cast<int>(*waitingForKey_) == action;
  StopWaitingForKey();
  if (keyMessage) keyMessage->text.clear();
  if (!same && action >= 0 && action < static_cast<int>(kDrivingActions.size())) {
    waitingForKey_ = kDrivingActions[action];
    waitStartedFrame = engine::Time::frameCount();
    if (keyMessage)
      keyMessage->text =
          "Press the new key for " + std::string(KeyBindings::Label(*waitingForKey_)) + " (Escape to keep it)";
  }
  // Needed even after StopWaitingForKey, whose redraw came before the new wait was set and is
  // skipped when no row was waiting.
  DisplayKeys();
  AudioManager::Instance()->PlayButtonSound();
}

void SettingsScreenHandler::onResetKeysButtonClick() {
  // Ended first, or the next key pressed would change a binding just after the reset.
  StopWaitingForKey();
  KeyBindings::ResetToDefaults();
  if (keyMessage) keyMessage->text = "The driving keys are back to W, S, A, D and Space";
  DisplayKeys();
  AudioManager::Instance()->PlayButtonSound();
}

// Does nothing when no row waits, so callers need not check first. The message line is left to the
// caller, since each way of ending has its own text.
void SettingsScreenHandler::StopWaitingForKey() {
  if (!waitingForKey_) return;
  waitingForKey_.reset();
  DisplayKeys();
}

void SettingsScreenHandler::Update() {
  if (!waitingForKey_ || engine::Time::frameCount() == waitStartedFrame) return;
  // Keys are tried in the order of their numbers, and each branch below returns, so one frame
  // handles one key: of two pressed together, the lower number counts.
  for (int i = 0; i < engine::kKeyCount; ++i) {
    const auto key = static_cast<engine::Key>(i);
    if (!engine::Input::GetKeyDown(key)) continue;
    // Copied because StopWaitingForKey empties the optional, and the messages still need the
    // action afterwards.
    const DrivingAction action = *waitingForKey_;
    // Tested before Remap, so Escape gives up the wait and cannot be bound from this screen.
    if (key == engine::Key::Escape) {
      StopWaitingForKey();
      if (keyMessage) keyMessage->text = std::string(KeyBindings::Label(action)) + " keeps its key";
      return;
    }
    if (auto refusal = KeyBindings::Remap(action, key)) {
      if (keyMessage) keyMessage->text = *refusal + ": press another key";
      return;  // still waiting
    }
    // Comes after Remap so that its redraw already shows the new key in the row.
    StopWaitingForKey();
    if (keyMessage)
      keyMessage->text = std::string(KeyBindings::Label(action)) + " is now " + std::string(engine::KeyName(key));
    AudioManager::Instance()->PlayButtonSound();
    return;
  }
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
  // Styles are 1 steering wheel, 2 buttons and 3 tilt; with another stored value the three
  // pictures stay as they were.
  if (style < 1 || style > 3) return;
  steeringButton->sprite = style == 1 ? steeringEnableSprite : steeringDisableSprite;
  buttonsButton->sprite = style == 2 ? buttonsEnableSprite : buttonsDisableSprite;
  tiltButton->sprite = style == 3 ? tiltEnableSprite : tiltDisableSprite;
}

void SettingsScreenHandler::onSoundSettingButtonClick() {
  // The key rows are on the other tab: a wait left running would take a key for a row no longer in
  // view.
  StopWaitingForKey();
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

// Switching off is silent, and switching on stores the new value before the click is played. A
// stored value that is neither switch is left untouched.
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
  // A number outside 1 to 3 is neither stored nor drawn, though the steps below still run with the
  // style already stored.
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
      // Gives the selected vehicle's controller its own steering wheel picture again, provided
      // both the vehicle and its controller exist.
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
