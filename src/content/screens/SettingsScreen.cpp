// The settings: a card with two tabs. Sound and display: the three toggles with the volumes,
// the frame-rate readout, the picture quality and, on a desktop, fullscreen. Controls: the three
// styles, the driving keys and the list of what every other key and gamepad button does.
#include <glm/gtc/quaternion.hpp>

#include "content/screens/ScreenTemplates.h"
#include "content/ui/Art.h"
#include "content/ui/Icons.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/input/Key.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/vehicle/TiltInput.h"
#include "game/core/DisplayQuality.h"
#include "game/core/KeyBindings.h"
#include "game/screens/GameScreen.h"
#include "game/screens/SettingsScreenHandler.h"

namespace content {

using namespace ui;
using engine::RectAt;

namespace {

// The card: two columns under the tab bar. Rows are placed from the card's top edge.
constexpr glm::vec2 kCardSize{1000, 524};
// Shared by the tab bar and by the highlight in each tab's panel, so the highlight lies exactly
// behind its tab. It ends 120 px below the card's top, which is why the content starts at 130.
const engine::RectDef kTabBar = RectAt({0.5f, 1.0f}, {0, -56}, {640, 64});
constexpr float kColumnWidth = 440;
// Each column reaches 220 px to either side of its centre: -470 to -30 and 30 to 470, leaving 30
// px to the card's edges.
constexpr float kLeftColumn = -250, kRightColumn = 250;  // column centres
constexpr float kRowHeight = 64;

// top counts downwards from the card's top edge, while y grows upwards, hence the minus. A row at
// 160 with a height of 64 ends at 224, so the next one needs a larger top than that.
engine::RectDef ColumnRow(float column, float top, float height, float width = kColumnWidth) {
  return RectAt({0.5f, 1.0f}, {column, -top}, {width, height});
}

// The heading's text also forms its object name. It is 28 px high, so rows start 30 px below its
// top: 130 leads to 160, and 208 to 238.
void ColumnHeading(engine::Transform* panel, float column, float top, const char* text) {
  Label(std::string(text) + "Heading", panel, ColumnRow(column, top, 28), text,
        {style::kCaptionSize, palette::InkSoft, style::kButtonFont, engine::TextAlignH::Left});
}

// The window's fullscreen switch, a row of its own wherever the settings place it; the handler
// shows it only where there is a window.
void BuildFullscreenRow(engine::Transform* panel, const engine::RectDef& def, game::SettingsScreenHandler* h) {
  ToggleParts fullscreen = ToggleRow("FullscreenToggle", panel, def, "FULLSCREEN", icons::Expand, palette::Violet,
                                     /*on=*/false);
  fullscreen.button->Bind("onFullscreenButtonClick", [h] { h->onFullscreenButtonClick(); });
  // The row's object is kept besides its switch image, because the handler hides the whole row and
  // not just the switch.
  h->fullscreenRow = fullscreen.object();
  h->fullscreenButton = fullscreen.switchImage;
  h->fullscreenEnableSprite = Art::Get().SwitchOn();
  h->fullscreenDisableSprite = Art::Get().SwitchOff();
}

// Builds the three toggles and two sliders first, then connects them both ways: clicks and slider
// moves call the handler, and the handler gets the images, sliders and texts it updates. The rows
// run from 160 to 476 px below the card's top, each slider right under its toggle.
void BuildSoundColumn(engine::Transform* panel, game::SettingsScreenHandler* h) {
  ColumnHeading(panel, kLeftColumn, 130, "SOUND");
  ToggleParts music =
      ToggleRow("MusicToggle", panel, ColumnRow(kLeftColumn, 160, kRowHeight), "MUSIC", icons::Music, palette::Go);
  VolumeParts musicVolume = VolumeSlider("MusicVolume", panel, ColumnRow(kLeftColumn, 232, 44, 420), palette::Go);
  ToggleParts sfx = ToggleRow("SFXToggle", panel, ColumnRow(kLeftColumn, 286, kRowHeight), "SOUND EFFECTS",
                              icons::VolumeUp, palette::Primary);
  VolumeParts sfxVolume = VolumeSlider("SFXVolume", panel, ColumnRow(kLeftColumn, 358, 44, 420), palette::Primary);
  ToggleParts vibration = ToggleRow("VibrationToggle", panel, ColumnRow(kLeftColumn, 412, kRowHeight), "VIBRATION",
                                    icons::Mobile, palette::Warm);
  music.button->Bind("onMusicButtonClick", [h] { h->onMusicButtonClick(); });
  sfx.button->Bind("onSFXButtonClick", [h] { h->onSFXButtonClick(); });
  vibration.button->Bind("onVibrationButtonClick", [h] { h->onVibrationButtonClick(); });
  h->musicButton = music.switchImage;
  h->sfxButton = sfx.switchImage;
  h->vibrationButton = vibration.switchImage;
  // The handler keeps a pair of sprites for each toggle, though all of them share the same two
  // switch pictures.
  h->musicEnableSprite = h->sfxEnableSprite = h->vibrationEnableSprite = Art::Get().SwitchOn();
  h->musicDisableSprite = h->sfxDisableSprite = h->vibrationDisableSprite = Art::Get().SwitchOff();

  // The step is written twice in each Bind, as the bound argument and inside the lambda, and both
  // must agree in sign and size. Being constexpr, kStep needs no capture.
  constexpr int kStep = 10;
  musicVolume.minus.button->Bind("onMusicVolumeButtonClick", -kStep, [h] { h->onMusicVolumeButtonClick(-kStep); });
  musicVolume.plus.button->Bind("onMusicVolumeButtonClick", kStep, [h] { h->onMusicVolumeButtonClick(kStep); });
  sfxVolume.minus.button->Bind("onSFXVolumeButtonClick", -kStep, [h] { h->onSFXVolumeButtonClick(-kStep); });
  sfxVolume.plus.button->Bind("onSFXVolumeButtonClick", kStep, [h] { h->onSFXVolumeButtonClick(kStep); });
  // Dragging reports the slider's new value, whereas the minus and plus buttons report a signed
  // step, so the two go to different handler methods.
  musicVolume.slider->onValueChanged.Subscribe([h](float v) { h->onMusicVolumeChanged(v); });
  sfxVolume.slider->onValueChanged.Subscribe([h](float v) { h->onSFXVolumeChanged(v); });
  h->musicVolumeSlider = musicVolume.slider;
  h->sfxVolumeSlider = sfxVolume.slider;
  h->musicVolumeText = musicVolume.value;
  h->sfxVolumeText = sfxVolume.value;
}

// The display section's rows, from the top of the right column. The Fullscreen switch row
// takes the slot kFullscreenSlot (DisplayRow(kFullscreenSlot)), under the quality choice.
constexpr int kFullscreenSlot = 2;
// slot must be 0, 1 or 2, as it indexes the table unchecked. Slot 1 is taller because it holds a
// heading and the choices beneath it: it runs from 236 to 342, and slot 2 starts at 356.
// Fullscreen has the last slot, so hiding it leaves no hole between the others.
engine::RectDef DisplayRow(int slot) {
  constexpr float kTops[] = {160, 236, 356};
  return ColumnRow(kRightColumn, kTops[slot], slot == 1 ? 106.0f : kRowHeight);
}

// One choice is made for each entry of kLevels, placed from the well's left edge. Three fill it:
// they start at 12, 152 and 292, and the last ends at 428 of 440. A fourth would start at 432 and
// run out of the well, so adding a level means changing the widths here.
void BuildQualityChoice(engine::Transform* panel, game::SettingsScreenHandler* h) {
  engine::UiImage* well = Well("Quality", panel, DisplayRow(1), palette::CardTint, style::kWellRadius + 4.0f);
  well->outlineWidth = 2.0f;
  well->outlineColor = palette::CardLine;
  IconDisc("Icon", &well->transform(), RectAt({0.0f, 1.0f}, {12, -8}, {36, 36}), icons::Desktop, palette::Violet);
  Label("Label", &well->transform(), RectAt({0.0f, 1.0f}, {60, -4}, {360, 44}), "PICTURE QUALITY",
        {style::kButtonTextSize, palette::Ink, style::kButtonFont, engine::TextAlignH::Left});
  const auto& levels = game::DisplayQuality::kLevels;
  for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
    ChoiceParts choice = ChoiceRow(std::string("Quality") + std::string(levels[i].label), &well->transform(),
                                   RectAt({0.0f, 0.0f}, {12.0f + 140.0f * static_cast<float>(i), 10}, {136, 46}),
                                   std::string(levels[i].label), 0, palette::Neutral);
    // i is captured by value because the click comes long after the loop has ended. The same index
    // picks the level, the mark in qualityButtons and the handler's argument, so that container
    // needs a place for each level.
    choice.button->Bind("onQualityButtonClick", i, [h, i] { h->onQualityButtonClick(i); });
    h->qualityButtons[i] = choice.mark;
  }
  h->qualityEnableSprite = Art::Get().ChoiceOn();
  h->qualityDisableSprite = Art::Get().ChoiceOff();
}

void BuildDisplayColumn(engine::Transform* panel, game::SettingsScreenHandler* h) {
  ColumnHeading(panel, kRightColumn, 130, "DISPLAY");
  ToggleParts fps =
      ToggleRow("FpsToggle", panel, DisplayRow(0), "FRAME RATE", icons::Tachometer, palette::Accent, false);
  fps.button->Bind("onShowFpsButtonClick", [h] { h->onShowFpsButtonClick(); });
  h->fpsButton = fps.switchImage;
  h->fpsEnableSprite = Art::Get().SwitchOn();
  h->fpsDisableSprite = Art::Get().SwitchOff();
  BuildQualityChoice(panel, h);
  BuildFullscreenRow(panel, DisplayRow(kFullscreenSlot), h);
}

void BuildSoundTab(engine::Transform* panel, game::SettingsScreenHandler* h) {
  // The highlight is a child of the panel, not of the tab bar, so showing a panel also shows the
  // right tab as chosen. The arguments are this tab's index and the number of tabs.
  TabHighlight(panel, kTabBar, 0, 2);
  BuildSoundColumn(panel, h);
  BuildDisplayColumn(panel, h);
}

// Three choices side by side across both columns: centres at -316, 0 and 316, each 300 wide, which
// leaves 16 px between them.
void BuildStyleChoice(engine::Transform* panel, game::SettingsScreenHandler* h) {
  auto row = [&](const char* name, const char* label, uint32_t icon, const Swatch& swatch, int index) {
    return ChoiceRow(name, panel, RectAt({0.5f, 1.0f}, {-316.0f + 316.0f * index, -132}, {300, kRowHeight}), label,
                     icon, swatch);
  };
  ChoiceParts steering = row("SteeringButton", "STEERING", icons::SteeringWheel, palette::Primary, 0);
  ChoiceParts buttons = row("ButtonsButton", "BUTTONS", icons::Arrows, palette::Go, 1);
  // Without a tilt sensor (every desktop) the row says what steers instead: the keys (or the pad,
  // or the pointer over the gauge).
  const char* tiltLabel = engine::TiltInput::Get().hasAccelerometer() ? "TILT" : "TILT: KEYS";
  ChoiceParts tilt = row("TiltButton", tiltLabel, icons::Mobile, palette::Warm, 2);
  // A phone held at a slant says "tilt".
  tilt.icon->transform().SetLocalRotation(glm::angleAxis(glm::radians(-28.0f), glm::vec3(0, 0, 1)));
  // The handler's style numbers start at 1, unlike the row indices above, which start at 0 and
  // only set the position.
  steering.button->Bind("onControlsButtonClick", 1, [h] { h->onControlsButtonClick(1); });
  buttons.button->Bind("onControlsButtonClick", 2, [h] { h->onControlsButtonClick(2); });
  tilt.button->Bind("onControlsButtonClick", 3, [h] { h->onControlsButtonClick(3); });
  h->steeringButton = steering.mark;
  h->buttonsButton = buttons.mark;
  h->tiltButton = tilt.mark;
  h->steeringEnableSprite = h->buttonsEnableSprite = h->tiltEnableSprite = Art::Get().ChoiceOn();
  h->steeringDisableSprite = h->buttonsDisableSprite = h->tiltDisableSprite = Art::Get().ChoiceOff();
}

void BuildKeyRows(engine::Transform* panel, game::SettingsScreenHandler* h) {
  ColumnHeading(panel, kLeftColumn, 208, "KEYBOARD: PRESS A ROW, THEN THE NEW KEY");
  for (game::DrivingAction action : game::kDrivingActions) {
    // The action's enum value serves as row position, as index into keyTexts and as the click's
    // argument, so the values must run from 0 without gaps. Rows are 40 px high at a step of 44:
    // the fifth ends at 454, just above the reset button at 462, and a sixth would run into it.
    const int i = static_cast<int>(action);
    const std::string label(game::KeyBindings::Label(action));
    engine::UiImage* row = Well(label + "Row", panel, ColumnRow(kLeftColumn, 238.0f + 44.0f * i, 40), palette::CardTint,
                                style::kWellRadius);
    Label("Action", &row->transform(), RectAt({0.0f, 0.5f}, {16, 0}, {190, 40}), label,
          {style::kCaptionSize, palette::Ink, style::kButtonFont, engine::TextAlignH::Left});
    // Only some actions may have a fixed key beside the one the player chooses; for the others the
    // space left of the key button stays empty.
    if (auto fixed = game::KeyBindings::FixedKey(action))
      Label("Fixed", &row->transform(), RectAt({1.0f, 0.5f}, {-154, 0}, {90, 40}),
            "or " + std::string(engine::KeyName(*fixed)),
            {style::kCaptionSize, palette::InkSoft, style::kBodyFont, engine::TextAlignH::Right});
    ButtonParts key = ActionButton("Key", &row->transform(), RectAt({1.0f, 0.5f}, {-4, 0}, {140, 34}),
                                   {"W", 0, palette::Neutral, style::kCaptionSize});
    key.button->Bind("onKeyBindingButtonClick", i, [h, i] { h->onKeyBindingButtonClick(i); });
    h->keyTexts[i] = key.label;
    // The face's label was sized for "W"; the key names change, so it spans the face.
    engine::ApplyRect(*engine::RectOf(key.label->gameObject()), engine::RectFill());
    key.label->alignH = engine::TextAlignH::Center;
  }
  // Moved 120 px left of the column's centre and 200 wide, the button starts at -470, flush with
  // the key rows. The message beside it starts at -260 and is wider than the column, to hold a
  // full sentence.
  ButtonParts reset = ActionButton("ResetKeys", panel, ColumnRow(kLeftColumn - 120, 462, 44, 200),
                                   {"RESET KEYS", icons::Undo, palette::Warm, style::kCaptionSize});
  reset.button->Bind("onResetKeysButtonClick", [h] { h->onResetKeysButtonClick(); });
  h->keyMessage = Label("KeyMessage", panel, ColumnRow(70, 462, 44, 660), "",
                        {style::kCaptionSize, palette::Ink, style::kButtonFont, engine::TextAlignH::Left});
}

// What every other key and button does: a list, nothing to press.
void BuildBindingsList(engine::Transform* panel) {
  // The texts are written out here and not read from the bindings, so a changed shortcut or pad
  // button has to be changed in this list by hand.
  ColumnHeading(panel, kRightColumn, 208, "GAMEPAD AND SHORTCUTS");
  static const std::pair<const char*, const char*> kLines[] = {
      {"Triggers R / L", "throttle / brake"}, {"Left stick", "steer"},
      {"D-pad", "steer, throttle, brake"},    {"A / B", "handbrake / back"},
      {"Start, P", "pause and resume"},       {"Escape", "back; pause in a level"},
      {"E / L, Y / X", "engine / lights"},    {"C / M, RB / LB", "camera / minimap"},
      {"F11, Alt+Return", "fullscreen"},      {"Arrows, Tab", "move in the menus"},
  };
  // Ten lines of 22 px from 10 px down end at 230 of the well's 236, so one more line needs a
  // taller well.
  engine::UiImage* well = Well("Bindings", panel, ColumnRow(kRightColumn, 238, 236), palette::CardTint);
  float y = -10;
  for (const auto& [keys, use] : kLines) {
    Label("Keys", &well->transform(), RectAt({0.0f, 1.0f}, {16, y}, {180, 22}), keys,
          {style::kCaptionSize, palette::Ink, style::kButtonFont, engine::TextAlignH::Left});
    Label("Use", &well->transform(), RectAt({0.0f, 1.0f}, {196, y}, {236, 22}), use,
          {style::kCaptionSize - 2.0f, palette::InkSoft, style::kBodyFont, engine::TextAlignH::Left});
    y -= 22.0f;
  }
}

void BuildControlsTab(engine::Transform* panel, game::SettingsScreenHandler* h) {
  TabHighlight(panel, kTabBar, 1, 2);
  BuildStyleChoice(panel, h);
  BuildKeyRows(panel, h);
  BuildBindingsList(panel);
}

}  // namespace

// Both tabs are built at once, so the handler has its references to both before either is shown.
// They fill the same card and lie over each other, so only one group may be active at a time.
engine::GameObject* BuildSettingsScreen(engine::Transform* canvas) {
  engine::GameObject* screen = ScreenRoot("SettingsScreen", canvas);
  auto* gameScreen = screen->AddComponent<game::GameScreen>();
  auto* h = screen->AddComponent<game::SettingsScreenHandler>();
  Scrim(&screen->transform());
  engine::UiImage* card = Card("SettingsCard", &screen->transform(), engine::RectCentered(kCardSize, {0, 16}));
  CardTitle(card, "SETTINGS", icons::Cog);

  engine::GameObject* sound = Group("SoundSetting", &card->transform(), engine::RectFill());
  BuildSoundTab(&sound->transform(), h);
  engine::GameObject* controls = Group("ControlsSetting", &card->transform(), engine::RectFill());
  BuildControlsTab(&controls->transform(), h);
  // The screen starts on the sound tab; the controls are switched off only after they are
  // complete.
  controls->SetActive(false);
  h->soundSetting = sound;
  h->controlsSetting = controls;

  // Made on the card itself, so the tabs stay in view whichever group is active, and after the
  // groups, so they draw over the highlights. Their order must match the indices given to
  // TabHighlight.
  std::vector<engine::Button*> tabs =
      TabBar("Tabs", &card->transform(), kTabBar, {{"SOUND & DISPLAY", icons::VolumeUp}, {"CONTROLS", icons::Gamepad}});
  tabs[0]->Bind("onSoundSettingButtonClick", [h] { h->onSoundSettingButtonClick(); });
  tabs[1]->Bind("onControlsSettingButtonClick", [h] { h->onControlsSettingButtonClick(); });

  ButtonParts close = CloseButton(&card->transform());
  close.button->Bind("onCloseButtonClick", [h] { h->onCloseButtonClick(); });
  gameScreen->mainButton = close.button;

  PopIn(gameScreen, card);
  return screen;
}

}  // namespace content
