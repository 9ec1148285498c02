#pragma once
// SettingsScreenHandler: music, sound effects and vibration on or off, and the driving-control
// style, in two tabs. Every choice goes to the store at once and the pictures are redrawn from
// the store; the only state of the screen's own is the tab last chosen, kept for the run.
// Opened over the main menu, the garage or a running level; closing restores that context.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiImage.h"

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

  // Each time the screen is shown: the remembered tab and every picture from the store.
  void OnEnable() override;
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

 private:
  void DisplayTab();
  void DisplayMusicImage();
  void DisplaySFXImage();
  void DisplayVibrationImage();
  void DisplayControlsImages();
  void DisplayFullscreenImage();
};

}  // namespace game
