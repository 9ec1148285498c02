/*
 * Drives the settings screen through named button handlers and checks what each press leaves
 * behind: the stored preference, the sprite on the button, the click and vibration counts, and the
 * screens still showing. The preference store is the shared state: opening the screen draws its
 * pictures from it, and presses write back to it. Tests reach the main menu first, because Open()
 * presses that menu's settings button. Timed runs follow the presses so that sliding panels come
 * to rest before their positions are compared. The later tests put a garage, a running level or a
 * car under the screen, since closing and choosing a style act differently there.
 */
#include "ScreenFlowFixture.h"
#include "content/ui/Art.h"
#include "engine/device/Display.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameManager.h"
#include "game/core/PreferenceManager.h"
#include "game/core/ReferenceManager.h"
#include "game/screens/MainScreenHandler.h"
#include "game/screens/SettingsScreenHandler.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Texture.h"
#include "engine/vehicle/VehicleController.h"
#include "game/vehicles/GarageScreenHandler.h"
#include "game/vehicles/VehicleManager.h"

using game::GameManager;
using game::GameScreens;
using game::GarageScreenHandler;
using game::MainScreenHandler;
using game::PreferenceManager;
using game::ReferenceManager;
using game::SettingsScreenHandler;
using game::Vehicle;
using game::VehicleManager;

namespace {

using content::ui::Art;

// The helpers fetch the screen handlers anew on each call, so no test holds a handler from an
// earlier scene. They are static because they keep no state of their own; what changes lives in
// the UI, the store and the device.
class SettingsScreenTest : public ScreenFlowTest {
 protected:
  static SettingsScreenHandler& settings() { return Handler<SettingsScreenHandler>(GameScreens::SettingsScreen); }
  static MainScreenHandler& menu() { return Handler<MainScreenHandler>(GameScreens::MainScreen); }
  // Opened the way a player opens it: from the main menu's settings button.
  static void Open() {
    // The wait after the press gives the main menu's panels time to slide out; the closing test
    // below relies on finding them exactly at their out positions once Open() returns.
    Press(GameScreens::MainScreen, "onSettingsButtonClick");
    Run(0.8f);
    // ASSERT_TRUE returns from the function it stands in, so Open() must stay void. A failure here
    // ends Open() but not the test that called it.
    ASSERT_TRUE(ui().IsShowing(GameScreens::SettingsScreen));
  }
  static void Close() {
    Press(GameScreens::SettingsScreen, "onCloseButtonClick");
    // Longer than the 0.55 s after which the tests below expect the panels back in, so a following
    // Open() starts from a menu at rest.
    Run(0.6f);
  }
  // Both panels are checked, so a state with both tabs open, or neither, makes soundTab() and
  // controlsTab() false alike.
  static bool soundTab() { return settings().soundSetting->activeSelf() && !settings().controlsSetting->activeSelf(); }
  static bool controlsTab() {
    return !settings().soundSetting->activeSelf() && settings().controlsSetting->activeSelf();
  }
  // A running total kept by the device. The tests compare it with 0 and 1 directly, so they count
  // on no vibration having happened before their own presses.
  static int vibrations() { return engine::Device::Get().vibrationCount(); }
};

// The first opening lands on the sound tab, so finding the controls tab at the second opening
// shows that the choice outlived the close and was not reset.
TEST_F(SettingsScreenTest, TheTabChosenLastIsTheOneShownAtTheNextOpening) {
  ToMainMenu();
  Open();
  EXPECT_TRUE(soundTab());
  Press(GameScreens::SettingsScreen, "onControlsSettingButtonClick");
  EXPECT_TRUE(controlsTab());
  Close();
  EXPECT_FALSE(ui().IsShowing(GameScreens::SettingsScreen));
  Open();
  EXPECT_TRUE(controlsTab());
  Press(GameScreens::SettingsScreen, "onSoundSettingButtonClick");
  EXPECT_TRUE(soundTab());
}

TEST_F(SettingsScreenTest, EveryPictureIsDrawnFromTheStoreWhenTheScreenOpens) {
  ToMainMenu();
  // The values are stored before Open(), so the pictures can match only if the opening itself
  // reads the store. On and off are mixed, so one picture drawn for all three switches would fail.
  PreferenceManager::SetMusic("OFF");
  PreferenceManager::SetSFX("ON");
  PreferenceManager::SetVibration("OFF");
  // The styles are numbered 1 for steering wheel, 2 for buttons and 3 for tilt, so 3 must mark the
  // tilt button and unmark the other two.
  PreferenceManager::SetVehicleControls(3);
  Open();
  EXPECT_EQ(settings().musicButton->sprite, Art::Get().SwitchOff());
  EXPECT_EQ(settings().sfxButton->sprite, Art::Get().SwitchOn());
  EXPECT_EQ(settings().vibrationButton->sprite, Art::Get().SwitchOff());
  EXPECT_EQ(settings().steeringButton->sprite, Art::Get().ChoiceOff());
  EXPECT_EQ(settings().buttonsButton->sprite, Art::Get().ChoiceOff());
  EXPECT_EQ(settings().tiltButton->sprite, Art::Get().ChoiceOn());
}

// A window that says yes, or no, to fullscreen.
class FakeDisplay : public engine::DisplayBackend {
 public:
  explicit FakeDisplay(bool refuse = false) : refuse_(refuse) {}
  bool SetFullscreen(bool fullscreen) override {
    // A refusal returns before the state is touched, so fullscreen() goes on reporting what it did
    // before the request.
    if (refuse_) return false;
    fullscreen_ = fullscreen;
    return true;
  }
  bool fullscreen() const override { return fullscreen_; }
  glm::ivec2 size() const override { return {1280, 720}; }
  void SetSize(glm::ivec2) override {}

 private:
  bool refuse_;
  bool fullscreen_ = false;
};

TEST_F(SettingsScreenTest, TheFullscreenSwitchShowsOnlyWithAWindowAndFollowsIt) {
  ToMainMenu();
  Open();
  EXPECT_FALSE(settings().fullscreenRow->activeSelf()) << "headless: no window to switch";
  Close();

  // The display takes ownership of the fake. It is swapped while the screen is closed, so the
  // row's visibility is settled by the next opening.
  engine::Display::Get().SetBackend(std::make_unique<FakeDisplay>());
  Open();
  // activeInHierarchy() also needs every parent to be active, which makes this stronger than
  // activeSelf(): the row is really on view, not merely switched on inside a hidden panel.
  ASSERT_TRUE(settings().fullscreenRow->activeInHierarchy());
  EXPECT_EQ(settings().fullscreenButton->sprite, Art::Get().SwitchOff());
  // One press has three effects, checked in turn: the window goes fullscreen, the store says ON
  // and the picture changes.
  Press(GameScreens::SettingsScreen, "onFullscreenButtonClick");
  EXPECT_TRUE(engine::Display::Get().fullscreen());
  EXPECT_EQ(PreferenceManager::Fullscreen(), "ON");
  EXPECT_EQ(settings().fullscreenButton->sprite, Art::Get().SwitchOn());
  // Switched elsewhere (F11) while the screen shows: the picture follows the window.
  engine::Display::Get().SetFullscreen(false);
  // No button was pressed for this change, so the screen needs some running frames in which to
  // pick up the window's new state.
  Run(0.1f);
  EXPECT_EQ(settings().fullscreenButton->sprite, Art::Get().SwitchOff());
  Close();

  // A window that refuses keeps its state, and the store keeps the last choice that held.
  engine::Display::Get().SetBackend(std::make_unique<FakeDisplay>(/*refuse=*/true));
  Open();
  Press(GameScreens::SettingsScreen, "onFullscreenButtonClick");
  EXPECT_FALSE(engine::Display::Get().fullscreen());
  // This ON dates from the press with the first window. Store and window now disagree, ON against
  // windowed, and the picture must side with the window.
  EXPECT_EQ(PreferenceManager::Fullscreen(), "ON");
  EXPECT_EQ(settings().fullscreenButton->sprite, Art::Get().SwitchOff());
  // Removes the fake, returning to the state without a window that the first check of this test
  // starts from.
  engine::Display::Get().SetBackend(nullptr);
}

TEST_F(SettingsScreenTest, SwitchingEffectsOnClicksAndOffIsSilent) {
  ToMainMenu();
  Open();
  // Taken after Open(), because getting here already pressed a button that may have clicked; only
  // the difference from this count matters.
  int before = clicks();
  Press(GameScreens::SettingsScreen, "onSFXButtonClick");
  EXPECT_EQ(PreferenceManager::SFX(), "OFF");
  EXPECT_EQ(settings().sfxButton->sprite, Art::Get().SwitchOff());
  EXPECT_EQ(clicks(), before);
  // The second press turns effects back on and must add exactly one click, so the total is before
  // + 1 over the two presses.
  Press(GameScreens::SettingsScreen, "onSFXButtonClick");
  EXPECT_EQ(PreferenceManager::SFX(), "ON");
  EXPECT_EQ(settings().sfxButton->sprite, Art::Get().SwitchOn());
  EXPECT_EQ(clicks(), before + 1);
}

TEST_F(SettingsScreenTest, SwitchingVibrationOnBuzzesOnceAndNeitherWayClicks) {
  ToMainMenu();
  Open();
  const int before = clicks();
  // The first press turns vibration off, so the count must still be 0; the second turns it on and
  // brings it to 1. The click count is compared once at the end and covers both presses.
  Press(GameScreens::SettingsScreen, "onVibrationButtonClick");
  EXPECT_EQ(PreferenceManager::Vibration(), "OFF");
  EXPECT_EQ(vibrations(), 0);
  Press(GameScreens::SettingsScreen, "onVibrationButtonClick");
  EXPECT_EQ(PreferenceManager::Vibration(), "ON");
  EXPECT_EQ(vibrations(), 1);
  EXPECT_EQ(clicks(), before);
}

TEST_F(SettingsScreenTest, TheMusicToggleMutesAtOnceAndTheMainMenuShowsTheOffPicture) {
  ToMainMenu();
  Open();
  Press(GameScreens::SettingsScreen, "onMusicButtonClick");
  EXPECT_EQ(PreferenceManager::Music(), "OFF");
  EXPECT_TRUE(audio().backgroundTrackAudioSource->mute());
  // The main menu's own music button must change while the settings screen is still open, without
  // waiting for a close.
  EXPECT_EQ(menu().musicButton->sprite, menu().musicOffSprite);
  // Muting must leave the track running. After a second of silence its position is noted, and a
  // track restarted by the second press would report an earlier time than that.
  Run(1.0f);
  const float at = audio().backgroundTrackAudioSource->time();
  Press(GameScreens::SettingsScreen, "onMusicButtonClick");
  EXPECT_FALSE(audio().backgroundTrackAudioSource->mute());
  EXPECT_GE(audio().backgroundTrackAudioSource->time(), at) << "unmuted where it had got to";
}

TEST_F(SettingsScreenTest, SwitchTextsOtherThanOnAndOffStoreNothingAndKeepTheirPictures) {
  ToMainMenu();
  Open();
  // Stored after Open(), so the pictures on show were drawn from the earlier values and the
  // presses are the first to meet these texts.
  PreferenceManager::SetMusic("maybe");
  PreferenceManager::SetSFX("");
  PreferenceManager::SetVibration("1");
  // The sprites are remembered before the presses and compared afterwards, so the test holds
  // whichever picture each switch was showing.
  const auto music = settings().musicButton->sprite, sfx = settings().sfxButton->sprite,
             vibration = settings().vibrationButton->sprite;
  const int clicksBefore = clicks();
  Press(GameScreens::SettingsScreen, "onMusicButtonClick");
  Press(GameScreens::SettingsScreen, "onSFXButtonClick");
  Press(GameScreens::SettingsScreen, "onVibrationButtonClick");
  EXPECT_EQ(PreferenceManager::Music(), "maybe");
  EXPECT_EQ(PreferenceManager::SFX(), "");
  EXPECT_EQ(PreferenceManager::Vibration(), "1");
  EXPECT_EQ(settings().musicButton->sprite, music);
  EXPECT_EQ(settings().sfxButton->sprite, sfx);
  EXPECT_EQ(settings().vibrationButton->sprite, vibration);
  EXPECT_EQ(clicks(), clicksBefore);
  EXPECT_EQ(vibrations(), 0);
  EXPECT_FALSE(audio().backgroundTrackAudioSource->mute()) << "the menu's display changes nothing either";
}

TEST_F(SettingsScreenTest, AStyleButtonStoresItsNumberAndMarksItAndAnyOtherNumberOnlyClicks) {
  ToMainMenu();
  Open();
  Press(GameScreens::SettingsScreen, "onControlsSettingButtonClick");
  // A fresh store already holds style 2, so the order 1, 3, 2 makes each press a real change. It
  // also ends on 2, which the check after the loop expects to find kept.
  for (int style : {1, 3, 2}) {
    SCOPED_TRACE(style);
    const int before = clicks();
    Press(GameScreens::SettingsScreen, "onControlsButtonClick", style);
    EXPECT_EQ(PreferenceManager::VehicleControls(), style);
    EXPECT_EQ(settings().steeringButton->sprite, style == 1 ? Art::Get().ChoiceOn() : Art::Get().ChoiceOff());
    EXPECT_EQ(settings().buttonsButton->sprite, style == 2 ? Art::Get().ChoiceOn() : Art::Get().ChoiceOff());
    EXPECT_EQ(settings().tiltButton->sprite, style == 3 ? Art::Get().ChoiceOn() : Art::Get().ChoiceOff());
    EXPECT_EQ(clicks(), before + 1);
  }
  const int before = clicks();
  // Calls the handler directly with 4, a number outside the three styles pressed above. The stored
  // 2 and its mark must stay, yet the click still counts.
  settings().onControlsButtonClick(4);
  EXPECT_EQ(PreferenceManager::VehicleControls(), 2);
  EXPECT_EQ(settings().buttonsButton->sprite, Art::Get().ChoiceOn());
  EXPECT_EQ(clicks(), before + 1);
}

TEST_F(SettingsScreenTest, AStoredStyleOutsideOneToThreeLeavesTheStylePicturesAsTheyWere) {
  ToMainMenu();
  // The first opening draws the pictures for the fresh store's style, the buttons. The second
  // meets 9, which matches no style, so the marks from the first drawing must remain.
  Open();
  Close();
  PreferenceManager::SetVehicleControls(9);
  Open();
  EXPECT_EQ(settings().buttonsButton->sprite, Art::Get().ChoiceOn()) << "still the picture of the last redraw";
  EXPECT_EQ(settings().steeringButton->sprite, Art::Get().ChoiceOff());
}

TEST_F(SettingsScreenTest, ClosingOverTheMainMenuSlidesItsPanelsBackIn) {
  ToMainMenu();
  Open();
  MainScreenHandler& m = menu();
  // Without this precondition the later check would prove little, since panels that had never left
  // would also be found at their in positions.
  ASSERT_EQ(m.leftSide->transform().position(), m.leftSideOutPosition->transform().position());
  const int before = clicks();
  // Pressed directly instead of through Close(), so that the screens and the click are checked at
  // once, before any time is given to the slide.
  Press(GameScreens::SettingsScreen, "onCloseButtonClick");
  EXPECT_FALSE(ui().IsShowing(GameScreens::SettingsScreen));
  EXPECT_TRUE(ui().IsShowing(GameScreens::MainScreen));
  EXPECT_EQ(clicks(), before + 1);
  // The positions are compared exactly, so the slide must be over by now and must end on the
  // target itself, not near it.
  Run(0.55f);
  EXPECT_EQ(m.leftSide->transform().position(), m.leftSideInPosition->transform().position());
  EXPECT_EQ(m.rightSide->transform().position(), m.rightSideInPosition->transform().position());
}

TEST_F(SettingsScreenTest, ClosingOverARunningLevelBringsBackTheDrivingControlsAndLeavesTheMenuAlone) {
  ToMainMenu();
  // A level in play, its driving controls hidden by the gameplay screen's settings button.
  engine::GameObject* controls = engine::GameObject::Create("DrivingControls");
  auto* controlsCanvas = controls->AddComponent<engine::Canvas>();
  engine::GameObject* map = engine::GameObject::Create("MiniMap");
  auto* mapCanvas = map->AddComponent<engine::Canvas>();
  auto* references = engine::GameObject::Create("ReferenceManager")->AddComponent<ReferenceManager>();
  // These two references are what the test supplies to connect the closing screen with the driving
  // controls and the minimap.
  references->rccCanvas = controls;
  references->miniMapanvas = map;
  // The canvases are disabled, not their objects, so it is enabled() that has to come back when
  // the settings close.
  controlsCanvas->SetEnabled(false);
  mapCanvas->SetEnabled(false);
  // The flag marks a level as running, which is the case where closing restores the driving
  // controls instead of sliding the menu's panels.
  GameManager::Instance()->isGameStarted = true;
  // ActivateSpecificScreen replaces whatever is showing, while ActivateScreen adds the settings on
  // top. Closing therefore has to leave the gameplay screen alone.
  ui().ActivateSpecificScreen(GameScreens::GamePlayScreen);
  ui().ActivateScreen(GameScreens::SettingsScreen);
  Frames(1);

  // Noted before the close and compared 0.6 s later, long enough for a slide started by mistake to
  // have moved the panel.
  const glm::vec3 leftAt = menu().leftSide->transform().position();
  Press(GameScreens::SettingsScreen, "onCloseButtonClick");
  EXPECT_TRUE(controlsCanvas->enabled());
  EXPECT_TRUE(mapCanvas->enabled());
  EXPECT_EQ(Showing(), Only(GameScreens::GamePlayScreen));
  Run(0.6f);
  EXPECT_EQ(menu().leftSide->transform().position(), leftAt) << "the hidden menu's panels do not move";
}

TEST_F(SettingsScreenTest, ClosingOverTheGarageSlidesTheGaragesPanelsIn) {
  ToMainMenu();
  ui().ActivateSpecificScreen(GameScreens::GarageScreen);
  Run(1.0f);
  auto& garage = Handler<GarageScreenHandler>(GameScreens::GarageScreen);
  // Open() would press the main menu's button, so the garage's own settings button is used,
  // followed by a wait for its panels to slide out.
  Press(GameScreens::GarageScreen, "onSettingsButtonClick");
  Run(0.6f);
  ASSERT_TRUE(ui().IsShowing(GameScreens::SettingsScreen));
  ASSERT_EQ(garage.leftSide->transform().position(), garage.leftSideOutPosition->transform().position());
  Press(GameScreens::SettingsScreen, "onCloseButtonClick");
  Run(0.55f);
  EXPECT_EQ(garage.leftSide->transform().position(), garage.leftSideInPosition->transform().position());
  EXPECT_EQ(garage.rightSide->transform().position(), garage.rightSideInPosition->transform().position());
  EXPECT_EQ(Showing(), Only(GameScreens::GarageScreen));
}

// Adds one car to the roster so that the effect of the settings on a real controller can be read.
// SetUp leaves isGameStarted alone; each test sets it when its level is to begin, which lets the
// first test compare the menus with a level.
class SettingsDuringALevelTest : public SettingsScreenTest {
 protected:
  void SetUp() override {
    SettingsScreenTest::SetUp();
    ToMainMenu();
    // A level in play: a car on the roster, its steering wheel hidden by the gameplay screen.
    engine::GameObject* car = engine::GameObject::Create("Car");
    car->AddComponent<engine::Rigidbody>();
    controller = car->AddComponent<engine::VehicleController>();
    wheel = engine::Texture::FromImage(engine::Image(4, 4), "wheel");
    // The menu scene has a roster of its own; the test car takes its place there.
    VehicleManager* roster = VehicleManager::HasInstance()
                                 ? VehicleManager::Instance().get()
                                 : engine::GameObject::Create("VehicleManager")->AddComponent<VehicleManager>();
    Vehicle record;
    record.vehicleName = "Car";
    record.vehcile = car;
    record.steeringWheelTexture = wheel;
    // assign() replaces the whole list, leaving the test car as vehicle 1, the one a fresh store
    // selects.
    roster->vehicles.assign(1, record);
    Frames(1);
    // Cleared after the frame, so anything handed over during start-up is gone and a picture found
    // later can only have been set by what the test does.
    controller->steeringWheelTexture = nullptr;
  }
  engine::VehicleController* controller = nullptr;
  engine::TexturePtr wheel;
};

TEST_F(SettingsDuringALevelTest, AStyleChosenInALevelSwitchesTheCarAtOnceAndOnlyThere) {
  Open();
  Press(GameScreens::SettingsScreen, "onControlsSettingButtonClick");
  Press(GameScreens::SettingsScreen, "onControlsButtonClick", 3);
  EXPECT_FALSE(controller->tiltSteering) << "in the menus the style is only stored";
  GameManager::Instance()->isGameStarted = true;
  // Style 1 and then 3 are pressed with both flags checked each time, so a style that failed to
  // clear the one before it would show.
  Press(GameScreens::SettingsScreen, "onControlsButtonClick", 1);
  EXPECT_TRUE(controller->steeringWheelControl);
  EXPECT_FALSE(controller->tiltSteering);
  Press(GameScreens::SettingsScreen, "onControlsButtonClick", 3);
  EXPECT_TRUE(controller->tiltSteering);
  EXPECT_FALSE(controller->steeringWheelControl);
}

TEST_F(SettingsDuringALevelTest, ClosingOverALevelGivesTheSteeringWheelItsPictureBack) {
  // Set before the screen opens, and the screen is activated directly, because the main menu's
  // button is not the way in during a level.
  GameManager::Instance()->isGameStarted = true;
  ui().ActivateScreen(GameScreens::SettingsScreen);
  Frames(1);
  Press(GameScreens::SettingsScreen, "onCloseButtonClick");
  EXPECT_EQ(controller->steeringWheelTexture, wheel);
}

}  // namespace
