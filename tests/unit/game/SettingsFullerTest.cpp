// The settings beside the switches, pressed through the real screen: the volumes, the driving
// keys, the picture quality and the frame-rate readout.
#include "ScreenFlowFixture.h"
#include "content/ui/Art.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSettings.h"
#include "engine/vehicle/KeyboardDriving.h"
#include "game/core/FrameRateReadout.h"
#include "game/core/KeyBindings.h"
#include "game/core/PreferenceManager.h"
#include "game/levels/SceneExit.h"
#include "game/screens/SettingsScreenHandler.h"

using engine::Input;
using engine::Key;
using game::DrivingAction;
using game::GameScreens;
using game::KeyBindings;
using game::PreferenceManager;
using game::SettingsScreenHandler;

namespace {

// Settings changes are checked in two places, the stored preference and the part of the game it
// drives, because storing alone would take effect only at the next start.
class SettingsFullerTest : public ScreenFlowTest {
 protected:
  static SettingsScreenHandler& settings() { return Handler<SettingsScreenHandler>(GameScreens::SettingsScreen); }
  // Starts from a fresh scene, goes through the menu and waits 48 frames after the press before
  // the screen's buttons are used.
  static void Open() {
    ToMainMenu();
    Press(GameScreens::MainScreen, "onSettingsButtonClick");
    Run(0.8f);
    ASSERT_TRUE(ui().IsShowing(GameScreens::SettingsScreen));
  }
  // Two frames follow the press so that the screen and the services catch up before anything is
  // read.
  static void SettingsPress(const char* handler, std::optional<int> argument = std::nullopt) {
    Press(GameScreens::SettingsScreen, handler, argument);
    Frames(2);
  }
  // A key pressed and released, a few frames each, as a player types it.
  static void Type(Key key) {
    Input::Service().KeyChange(key, true);
    Frames(2);
    Input::Service().KeyChange(key, false);
    Frames(2);
  }
  // The axis is read while the key is still down, one frame after the press. The release and its
  // two frames keep the key from leaking into the next reading.
  static float Held(Key key, const char* axis) {
    Input::Service().KeyChange(key, true);
    Frames(1);
    const float value = Input::GetAxisRaw(axis);
    Input::Service().KeyChange(key, false);
    Frames(2);
    return value;
  }
  static std::string message() { return settings().keyMessage->text; }
  // Relies on the rows being in the order of the enum's values.
  static std::string keyText(DrivingAction a) { return settings().keyTexts[static_cast<int>(a)]->text; }
};

TEST_F(SettingsFullerTest, TheVolumesStoreAndApplyAtOnceAndTheSwitchesStayInCharge) {
  Open();
  // The argument is the step. Two steps of -10 from the default 100 give 80, which the audio
  // source and the slider hold as 0.8.
  SettingsPress("onMusicVolumeButtonClick", -10);
  SettingsPress("onMusicVolumeButtonClick", -10);
  EXPECT_EQ(PreferenceManager::MusicVolume(), 80);
  EXPECT_FLOAT_EQ(audio().backgroundTrackAudioSource->volume(), 0.8f);
  EXPECT_FLOAT_EQ(settings().musicVolumeSlider->value(), 0.8f);
  EXPECT_EQ(settings().musicVolumeText->text, "80");

  // The slider pressed at its middle.
  engine::Engine::Get().Service<engine::UiInput>().Tap(
      engine::WindowCenter(*engine::RectOf(settings().sfxVolumeSlider->gameObject())));
  // The slider's middle is 0.5 of its range, stored as 50.
  Frames(2);
  EXPECT_EQ(PreferenceManager::SFXVolume(), 50);
  EXPECT_FLOAT_EQ(audio().buttonAudioSource->volume(), 0.5f);

  // Full stays full; the music switch off mutes whatever the volume.
  SettingsPress("onSFXVolumeButtonClick", 10);
  // Together with the press above, eight steps of 10 from 50: five reach 100 and the other three
  // must not go past it.
  for (int i = 0; i < 7; ++i) SettingsPress("onSFXVolumeButtonClick", 10);
  EXPECT_EQ(PreferenceManager::SFXVolume(), 100);
  // Mute and volume are separate: the step after this still moves the stored volume from 80 to 90,
  // but the source stays muted.
  SettingsPress("onMusicButtonClick");
  SettingsPress("onMusicVolumeButtonClick", 10);
  EXPECT_TRUE(audio().backgroundTrackAudioSource->mute());
  EXPECT_EQ(PreferenceManager::MusicVolume(), 90);

  // Effects off: a volume step clicks no more.
  SettingsPress("onSFXButtonClick");
  // Taken after the switch is off, so the press that turned it off does not count. The volume
  // still steps from 100 to 90 in silence.
  const int before = clicks();
  SettingsPress("onSFXVolumeButtonClick", -10);
  EXPECT_EQ(clicks(), before);
  EXPECT_EQ(PreferenceManager::SFXVolume(), 90);
}

TEST_F(SettingsFullerTest, ResumingFromThePauseBringsTheMusicBackAtTheChosenVolume) {
  Open();
  // Six steps of -10 take the stored volume from 100 to 40.
  for (int i = 0; i < 6; ++i) SettingsPress("onMusicVolumeButtonClick", -10);
  audio().backgroundTrackAudioSource->SetVolume(0.0f);  // as the pause leaves it
  game::SceneExit::Unpause();
  // Unpausing must read the stored 40 and not go back to full volume, which would look right only
  // for players who kept the default.
  EXPECT_FLOAT_EQ(audio().backgroundTrackAudioSource->volume(), 0.4f);
}

// A key can be refused for three reasons: another action has been given it, it is a fixed arrow
// key of another action, or the game keeps it for itself. A refusal changes the message but not
// the binding.
TEST_F(SettingsFullerTest, ADrivingKeyIsRemappedOnlyToAKeyNoOneElseUses) {
  Open();
  SettingsPress("onControlsSettingButtonClick");
  struct Case {
    DrivingAction action;
    Key key;
    const char* message;  // what the screen says
    Key boundAfter;
  };
  const Case cases[] = {
      {DrivingAction::Throttle, Key::I, "THROTTLE is now I", Key::I},
      {DrivingAction::Brake, Key::I, "I is taken by THROTTLE: press another key", Key::S},
      {DrivingAction::Handbrake, Key::Up, "Up is taken by THROTTLE: press another key", Key::Space},
      {DrivingAction::Left, Key::E, "E is kept for the engine: press another key", Key::A},
      {DrivingAction::Handbrake, Key::LeftShift, "HANDBRAKE is now LeftShift", Key::LeftShift},
      {DrivingAction::Right, Key::Escape, "STEER RIGHT keeps its key", Key::D},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(KeyBindings::Label(c.action)) + " " + std::string(engine::KeyName(c.key)));
    // The argument is the action's number, which tells the shared handler which row was pressed.
    SettingsPress("onKeyBindingButtonClick", static_cast<int>(c.action));
    EXPECT_EQ(keyText(c.action), "PRESS A KEY");
    Type(c.key);
    EXPECT_EQ(message(), c.message);
    EXPECT_EQ(KeyBindings::Bound(c.action), c.boundAfter);
    // A refused key leaves the row waiting; pressing it again stops the wait.
    if (settings().waitingForKey()) SettingsPress("onKeyBindingButtonClick", static_cast<int>(c.action));
    // Once the wait is over the row must show the bound key again, whether the new key was
    // accepted or refused.
    EXPECT_EQ(keyText(c.action), engine::KeyName(c.boundAfter));
  }
  EXPECT_EQ(PreferenceManager::DrivingKey("KEY_THROTTLE"), "I");
  // The engine drives with the new table: I and the arrow throttle, W no longer does.
  EXPECT_EQ(Held(Key::I, "Vertical"), 1.0f);
  // The arrow works beside the chosen key, so remapping the letter does not take it away.
  EXPECT_EQ(Held(Key::Up, "Vertical"), 1.0f);
  EXPECT_EQ(Held(Key::W, "Vertical"), 0.0f);
  // The handbrake is not an axis, so Held cannot read it; the driving input is read directly while
  // the key is down.
  Input::Service().KeyChange(Key::LeftShift, true);
  Frames(1);
  EXPECT_TRUE(engine::KeyboardDriving::Read().handbrake);
  Input::Service().KeyChange(Key::LeftShift, false);
  Frames(2);

  // Checks the stored names, the text on the row and the keys the engine listens to, since a reset
  // that missed one would leave them disagreeing.
  SettingsPress("onResetKeysButtonClick");
  EXPECT_EQ(PreferenceManager::DrivingKey("KEY_THROTTLE"), "W");
  EXPECT_EQ(PreferenceManager::DrivingKey("KEY_HANDBRAKE"), "Space");
  EXPECT_EQ(keyText(DrivingAction::Throttle), "W");
  EXPECT_EQ(Held(Key::W, "Vertical"), 1.0f);
  EXPECT_EQ(Held(Key::I, "Vertical"), 0.0f);
}

TEST_F(SettingsFullerTest, LeavingTheTabOrClosingGivesUpTheWaitForAKey) {
  Open();
  SettingsPress("onControlsSettingButtonClick");
  // Starts a wait without typing a key, so that leaving the tab is what has to end it.
  SettingsPress("onKeyBindingButtonClick", 0);
  ASSERT_TRUE(settings().waitingForKey());
  SettingsPress("onSoundSettingButtonClick");
  EXPECT_FALSE(settings().waitingForKey());
  SettingsPress("onControlsSettingButtonClick");
  // A new wait on another row, this time ended by closing the whole screen.
  SettingsPress("onKeyBindingButtonClick", 1);
  SettingsPress("onCloseButtonClick");
  EXPECT_FALSE(settings().waitingForKey());
  // A wait that outlived the screen would take this key and bind it to the brake.
  Type(Key::I);
  EXPECT_EQ(KeyBindings::Bound(DrivingAction::Brake), Key::S) << "a key typed after closing binds nothing";
}

// One press must change the stored text, the renderer and the look of the buttons together.
TEST_F(SettingsFullerTest, TheQualityChoiceSetsTheRendererAtOnce) {
  Open();
  struct Case {
    int button;
    const char* stored;
    float renderScale;
    bool shadows;
  };
  // Taken once by reference, so it shows the changes made by the later presses.
  const engine::RenderSettings& look = engine::RenderSettings::Get();
  // The default is "HIGH", so starting with "LOW" and ending with "HIGH" makes each of the three
  // presses a real change.
  for (const Case& c : {Case{2, "LOW", 0.5f, false}, Case{1, "MEDIUM", 0.75f, true}, Case{0, "HIGH", 1.0f, true}}) {
    SCOPED_TRACE(c.stored);
    SettingsPress("onQualityButtonClick", c.button);
    EXPECT_EQ(PreferenceManager::Quality(), c.stored);
    EXPECT_FLOAT_EQ(look.renderScale, c.renderScale);
    EXPECT_EQ(look.shadows, c.shadows);
    // The distance used for drawing must be zero with shadows off and positive otherwise, so it
    // cannot disagree with the flag.
    EXPECT_EQ(look.EffectiveShadowDistance() > 0.0f, c.shadows);
    // Looks at all three buttons, so one that stays highlighted after another is chosen is caught.
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(settings().qualityButtons[i]->sprite,
                i == c.button ? content::ui::Art::Get().ChoiceOn() : content::ui::Art::Get().ChoiceOff());
  }
}

TEST_F(SettingsFullerTest, TheFrameRateReadoutShowsTheNumberWhenSwitchedOnAndHidesWhenOff) {
  Open();
  auto& readout = *game::FrameRateReadout::Instance();
  EXPECT_FALSE(readout.readout->activeInHierarchy()) << "off on a fresh installation";
  SettingsPress("onShowFpsButtonClick");
  EXPECT_EQ(PreferenceManager::ShowFps(), "ON");
  // A full second of frames gives the readout time to measure. The fixture's steps of 1/60 second
  // make the expected number 60.
  Run(1.0f);
  ASSERT_TRUE(readout.readout->activeInHierarchy());
  EXPECT_TRUE(engine::IsShowing(readout.readout->GetComponentInChildren<engine::Text>()));
  EXPECT_EQ(readout.readout->GetComponentInChildren<engine::Text>()->text, "FPS :60");
  SettingsPress("onShowFpsButtonClick");
  EXPECT_EQ(PreferenceManager::ShowFps(), "OFF");
  EXPECT_FALSE(readout.readout->activeInHierarchy());
}

// Stores its values before the scene loads, so the game meets them as it would meet those of an
// earlier session, with no settings screen opened.
class SettingsStoredBeforeStartTest : public SettingsFullerTest {
  void BeforeStart() override {
    PreferenceManager::SetMusicVolume(30);
    PreferenceManager::SetQuality("LOW");
    PreferenceManager::SetDrivingKey("KEY_LEFT", "J");
    PreferenceManager::SetDrivingKey("KEY_RIGHT", "Banana");  // unreadable: the default
    PreferenceManager::SetShowFps("ON");
  }
};

// The fixture's values must reach the audio, renderer, input and readout by start-up alone: 30
// becomes a volume of 0.3, and "LOW" a scale of 0.5 without shadows.
TEST_F(SettingsStoredBeforeStartTest, WhatIsStoredTakesEffectAtStart) {
  ToMainMenu();
  EXPECT_FLOAT_EQ(audio().backgroundTrackAudioSource->volume(), 0.3f);
  EXPECT_FLOAT_EQ(engine::RenderSettings::Get().renderScale, 0.5f);
  EXPECT_FALSE(engine::RenderSettings::Get().shadows);
  EXPECT_EQ(Held(Key::J, "Horizontal"), -1.0f);
  // The stored name for this action matches no key, so D, the default, still steers right. One bad
  // entry does not disturb the valid J beside it.
  EXPECT_EQ(Held(Key::D, "Horizontal"), 1.0f);
  EXPECT_TRUE(game::FrameRateReadout::Instance()->readout->activeInHierarchy());
}

}  // namespace
