// The settings: a card with two tabs, sound (three toggles and, on a desktop, fullscreen) and
// controls (three style tiles).
#include <glm/gtc/quaternion.hpp>

#include "content/screens/ScreenTemplates.h"
#include "content/ui/Art.h"
#include "content/ui/Icons.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/screens/GameScreen.h"
#include "game/screens/SettingsScreenHandler.h"

namespace content {

using namespace ui;
using engine::RectAt;

namespace {

const engine::RectDef kTabBar = RectAt({0.5f, 1.0f}, {0, -56}, {520, 64});

engine::RectDef SoundRow(int index) { return RectAt({0.5f, 1.0f}, {0, -146.0f - 96.0f * index}, {700, 84}); }

// The window's fullscreen switch, a row of its own wherever the settings place it; the handler
// shows it only where there is a window.
void BuildFullscreenRow(engine::Transform* panel, const engine::RectDef& def, game::SettingsScreenHandler* h) {
  ToggleParts fullscreen = ToggleRow("FullscreenToggle", panel, def, "FULLSCREEN", icons::Expand, palette::Violet,
                                     /*on=*/false);
  fullscreen.button->Bind("onFullscreenButtonClick", [h] { h->onFullscreenButtonClick(); });
  h->fullscreenRow = fullscreen.object();
  h->fullscreenButton = fullscreen.switchImage;
  h->fullscreenEnableSprite = Art::Get().SwitchOn();
  h->fullscreenDisableSprite = Art::Get().SwitchOff();
}

void BuildSoundTab(engine::Transform* panel, game::SettingsScreenHandler* h) {
  TabHighlight(panel, kTabBar, 0, 2);
  auto row = [&](const char* name, const char* label, uint32_t icon, const Swatch& swatch, int index) {
    return ToggleRow(name, panel, SoundRow(index), label, icon, swatch);
  };
  ToggleParts music = row("MusicToggle", "MUSIC", icons::Music, palette::Go, 0);
  ToggleParts sfx = row("SFXToggle", "SOUND EFFECTS", icons::VolumeUp, palette::Primary, 1);
  ToggleParts vibration = row("VibrationToggle", "VIBRATION", icons::Mobile, palette::Warm, 2);
  music.button->Bind("onMusicButtonClick", [h] { h->onMusicButtonClick(); });
  sfx.button->Bind("onSFXButtonClick", [h] { h->onSFXButtonClick(); });
  vibration.button->Bind("onVibrationButtonClick", [h] { h->onVibrationButtonClick(); });
  h->musicButton = music.switchImage;
  h->sfxButton = sfx.switchImage;
  h->vibrationButton = vibration.switchImage;
  h->musicEnableSprite = h->sfxEnableSprite = h->vibrationEnableSprite = Art::Get().SwitchOn();
  h->musicDisableSprite = h->sfxDisableSprite = h->vibrationDisableSprite = Art::Get().SwitchOff();
  BuildFullscreenRow(panel, SoundRow(3), h);
}

void BuildControlsTab(engine::Transform* panel, game::SettingsScreenHandler* h) {
  TabHighlight(panel, kTabBar, 1, 2);
  auto tile = [&](const char* name, const char* label, const char* caption, uint32_t icon, const Swatch& swatch,
                  int index) {
    return ChoiceTile(name, panel, RectAt({0.5f, 1.0f}, {-236.0f + 236.0f * index, -146}, {212, 264}), label, icon,
                      swatch, false, caption);
  };
  ChoiceParts steering =
      tile("SteeringButton", "STEERING", "Turn the wheel", icons::SteeringWheel, palette::Primary, 0);
  ChoiceParts buttons = tile("ButtonsButton", "BUTTONS", "Tap to steer", icons::Arrows, palette::Go, 1);
  ChoiceParts tilt = tile("TiltButton", "TILT", "Tilt the phone", icons::Mobile, palette::Warm, 2);
  // A phone held at a slant says "tilt".
  tilt.icon->transform().SetLocalRotation(glm::angleAxis(glm::radians(-28.0f), glm::vec3(0, 0, 1)));
  steering.button->Bind("onControlsButtonClick", 1, [h] { h->onControlsButtonClick(1); });
  buttons.button->Bind("onControlsButtonClick", 2, [h] { h->onControlsButtonClick(2); });
  tilt.button->Bind("onControlsButtonClick", 3, [h] { h->onControlsButtonClick(3); });
  h->steeringButton = steering.mark;
  h->buttonsButton = buttons.mark;
  h->tiltButton = tilt.mark;
  h->steeringEnableSprite = h->buttonsEnableSprite = h->tiltEnableSprite = Art::Get().ChoiceOn();
  h->steeringDisableSprite = h->buttonsDisableSprite = h->tiltDisableSprite = Art::Get().ChoiceOff();
}

}  // namespace

engine::GameObject* BuildSettingsScreen(engine::Transform* canvas) {
  engine::GameObject* screen = ScreenRoot("SettingsScreen", canvas);
  auto* gameScreen = screen->AddComponent<game::GameScreen>();
  auto* h = screen->AddComponent<game::SettingsScreenHandler>();
  Scrim(&screen->transform());
  engine::UiImage* card = Card("SettingsCard", &screen->transform(), engine::RectCentered({820, 556}, {0, 16}));
  CardTitle(card, "SETTINGS", icons::Cog);

  engine::GameObject* sound = Group("SoundSetting", &card->transform(), engine::RectFill());
  BuildSoundTab(&sound->transform(), h);
  engine::GameObject* controls = Group("ControlsSetting", &card->transform(), engine::RectFill());
  BuildControlsTab(&controls->transform(), h);
  controls->SetActive(false);
  h->soundSetting = sound;
  h->controlsSetting = controls;

  std::vector<engine::Button*> tabs =
      TabBar("Tabs", &card->transform(), kTabBar, {{"SOUND", icons::VolumeUp}, {"CONTROLS", icons::Gamepad}});
  tabs[0]->Bind("onSoundSettingButtonClick", [h] { h->onSoundSettingButtonClick(); });
  tabs[1]->Bind("onControlsSettingButtonClick", [h] { h->onControlsSettingButtonClick(); });

  ButtonParts close = CloseButton(&card->transform());
  close.button->Bind("onCloseButtonClick", [h] { h->onCloseButtonClick(); });

  PopIn(gameScreen, card);
  return screen;
}

}  // namespace content
