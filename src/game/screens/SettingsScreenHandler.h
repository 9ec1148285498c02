#pragma once
// SettingsScreenHandler: music, sound effects and vibration on or off, and the driving-control
// style, in two tabs. Every choice goes to the store at once and the pictures are redrawn from
// the store; the only state of the screen's own is the tab last chosen, kept for the run.
// Opened over the main menu, the garage or a running level; closing restores that context.
//
// Beside the switches: music and effects volumes, the display section (the frame-rate readout
// and the picture quality) and, on the controls tab, the driving keys: press a key row, then
// the new key (Escape gives up waiting); a key in use elsewhere is refused with a line saying so.
#include <array>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/core/KeyBindings.h"

namespace game {

class SettingsScreenHandler : public engine::Behaviour {
 public:
  // The tab shown: false the sound tab, true the controls tab.
  bool setting = false;
  engine::Ref<engine::GameObject> soundSetting;
  // The images that show each toggle's state.
  engine::Ref<engine::UiImage> musicButton;
  engine::Ref<engine::UiImage> sfxButton;
  engine::Ref<engine::UiImage> vibrationButton;
  engine::SpritePtr musicEnableSprite;
  engine::SpritePtr musicDisableSprite;
  engine::SpritePtr sfxEnableSprite;
  engine::SpritePtr sfxDisableSprite;
  engine::SpritePtr vibrationEnableSprite;
  engine::SpritePtr vibrationDisableSprite;
  engine::Ref<engine::GameObject> controlsSetting;
  // The images that show which control style is chosen.
  engine::Ref<engine::UiImage> steeringButton;
  engine::Ref<engine::UiImage> buttonsButton;
  engine::Ref<engine::UiImage> tiltButton;
  engine::SpritePtr steeringEnableSprite;
  engine::SpritePtr steeringDisableSprite;
  engine::SpritePtr buttonsEnableSprite;
  engine::SpritePtr buttonsDisableSprite;
  engine::SpritePtr tiltEnableSprite;
  engine::SpritePtr tiltDisableSprite;
  // The fullscreen switch's row, shown only where there is a window to switch.
  engine::Ref<engine::GameObject> fullscreenRow;
  engine::Ref<engine::UiImage> fullscreenButton;
  engine::SpritePtr fullscreenEnableSprite;
  engine::SpritePtr fullscreenDisableSprite;

  // The volumes: a slider each (0..1 for 0-100) with its number.
  engine::Ref<engine::Slider> musicVolumeSlider;
  engine::Ref<engine::Slider> sfxVolumeSlider;
  engine::Ref<engine::Text> musicVolumeText;
  engine::Ref<engine::Text> sfxVolumeText;
  // The display section: the readout's switch picture and the quality choices' marks.
  engine::Ref<engine::UiImage> fpsButton;
  engine::SpritePtr fpsEnableSprite;
  engine::SpritePtr fpsDisableSprite;
  std::array<engine::Ref<engine::UiImage>, 3> qualityButtons;
  engine::SpritePtr qualityEnableSprite;
  engine::SpritePtr qualityDisableSprite;
  // The driving keys: each action's key name, and the line that says what happened.
  std::array<engine::Ref<engine::Text>, 5> keyTexts;
  engine::Ref<engine::Text> keyMessage;

  // Each time the screen is shown: the remembered tab and every picture from the store.
  void OnEnable() override;
  void OnDisable() override;
  // While a key row waits: the next key pressed.
  void Update() override;
  // Keeps the fullscreen picture true to the window, which F11 may switch while this shows.
  void LateUpdate() override;

  void onSoundSettingButtonClick();
  void onControlsSettingButtonClick();
  void onMusicButtonClick();
  void onSFXButtonClick();
  void onVibrationButtonClick();
  void onControlsButtonClick(int controlNumber);
  void onCloseButtonClick();
  void onFullscreenButtonClick();

  // Volumes: the slider's value (0..1), or a step of the buttons beside it (in 0-100 units).
  void onMusicVolumeChanged(float value);
  void onSFXVolumeChanged(float value);
  void onMusicVolumeButtonClick(int step);
  void onSFXVolumeButtonClick(int step);
  void onShowFpsButtonClick();
  // 0 high, 1 medium, 2 low.
  void onQualityButtonClick(int quality);
  // The key row of that action (DrivingAction's order) waits for a key; pressed again, it stops.
  void onKeyBindingButtonClick(int action);
  void onResetKeysButtonClick();

  // The action whose row waits for a key.
  std::optional<DrivingAction> waitingForKey() const { return waitingForKey_; }

 private:
  void DisplayTab();
  void DisplayMusicImage();
  void DisplaySFXImage();
  void DisplayVibrationImage();
  void DisplayControlsImages();
  void DisplayVolumes();
  void DisplayDisplaySection();
  void DisplayKeys();
  void SetMusicVolume(int volume);
  void SetSFXVolume(int volume);
  void StopWaitingForKey();

  std::optional<DrivingAction> waitingForKey_;
  void DisplayFullscreenImage();
};

}  // namespace game
