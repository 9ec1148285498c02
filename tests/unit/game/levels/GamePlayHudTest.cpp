// The gameplay HUD in the real play scene: its look on every activation, the level-passed
// loading window (fill, cancel, pass), and the pause, settings, headlights and engine buttons.
#include "PlayFixture.h"
#include "content/levels/VehiclePlacement.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "engine/ui/UiImage.h"
#include "game/audio/AudioManager.h"
#include "game/levels/LevelCategory.h"

using game::AudioManager;
using game::GameManager;
using game::GameScreens;
using game::PreferenceManager;
using game::ReferenceManager;

namespace {

// Runs the HUD of a started level 1 and checks that the buttons, the loading ring, the vehicle
// controller and the screens change together. Buttons are mostly pressed by their handler's name,
// while contact with the passing cube is mostly reported by calling the HUD directly, so a fill
// starts at a known frame. The ring advances by frames and is tested in frames; starting the
// engine takes time and is tested in seconds. Ads are counted only from the end of the level's
// start.
class GamePlayHudTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    StartLevel(1);
    GameManager::Instance()->DisplayRegularAd.Subscribe([this] { ++regularAds; });
  }
  float Fill() const { return hud().fillingOuterImage->fillAmount(); }
  static engine::SpritePtr Face(const engine::Ref<engine::Button>& b) { return b->image()->sprite; }
  // The particle limit tells the engine's look: the tests expect 0 with the engine off and 50 with
  // it on.
  static int Exhaust() { return controller()->exhausts.at(0)->maxParticles; }
  // Looks at the first reverse light and the first brake light together. If only one is lit, both
  // this and LightsOff() are false, so a half-done switch fails either check.
  static bool LightsOn() {
    return controller()->reverseLights.at(0)->activeSelf() && controller()->brakeLights.at(0)->activeSelf();
  }
  static bool LightsOff() {
    return !controller()->reverseLights.at(0)->activeSelf() && !controller()->brakeLights.at(0)->activeSelf();
  }
  // Wants the wheel and both canvases present; a mixed state satisfies neither this nor
  // DrivingControlsHidden().
  static bool DrivingControlsShown() {
    const auto refs = ReferenceManager::Instance();
    return controller()->steeringWheelTexture != nullptr && CanvasOn(refs->rccCanvas) && CanvasOn(refs->miniMapanvas);
  }
  static bool DrivingControlsHidden() {
    const auto refs = ReferenceManager::Instance();
    return controller()->steeringWheelTexture == nullptr && !CanvasOn(refs->rccCanvas) && !CanvasOn(refs->miniMapanvas);
  }
  int regularAds = 0;
};

TEST_F(GamePlayHudTest, ALevelStartsWithTheEngineOffLookAndTheStoredControlStyle) {
  EXPECT_TRUE(hud().pauseButton->activeSelf());
  EXPECT_TRUE(hud().settingsButton->activeSelf());
  EXPECT_EQ(Face(hud().headLightsButton), hud().headLightsOffTexture);
  EXPECT_EQ(Face(hud().engineButton), hud().engineOffTexture);
  EXPECT_EQ(Exhaust(), 0);
  EXPECT_TRUE(LightsOff());
  EXPECT_FALSE(hud().levelPassedloadingWindow->activeSelf());
  EXPECT_EQ(Fill(), 0.0f);
  EXPECT_EQ(hud().logoGlowImage->fillAmount(), 0.0f);
  // The default style, buttons.
  EXPECT_TRUE(controller()->mobileControls);
  EXPECT_FALSE(controller()->steeringWheelControl);
  EXPECT_FALSE(controller()->tiltSteering);
  EXPECT_TRUE(DrivingControlsShown());
}

TEST_F(GamePlayHudTest, TheRingFillsByAStepAFrameAndPassesTheFrameAfterTheTwoHundredAndFirst) {
  hud().OnCollisionEnterWithPassingCube();
  EXPECT_FALSE(hud().pauseButton->activeSelf());
  EXPECT_FALSE(hud().settingsButton->activeSelf());
  EXPECT_TRUE(hud().levelPassedloadingWindow->activeSelf());
  // On paper 200 steps of 0.005 make exactly 1, but the float sum ends slightly below, so a 201st
  // step is needed. That step would overshoot, and the fill is held at exactly 1.
  Frames(200);
  EXPECT_LT(Fill(), 1.0f) << "two hundred steps of 0.005 stay just below 1";
  EXPECT_GT(Fill(), 0.99f);
  EXPECT_FALSE(Shows(GameScreens::LevelPassedScreen));
  Frames(1);
  EXPECT_EQ(Fill(), 1.0f);
  EXPECT_EQ(hud().logoGlowImage->fillAmount(), 1.0f);
  EXPECT_FALSE(Shows(GameScreens::LevelPassedScreen));
  EXPECT_EQ(regularAds, 0);
  // The full ring is acted on one frame after it fills, so the screen, the ad and the unlocked
  // level all arrive on frame 202. The checks on both sides of this line pin that order.
  Frames(1);
  EXPECT_TRUE(Shows(GameScreens::LevelPassedScreen));
  EXPECT_TRUE(Shows(GameScreens::GamePlayScreen));
  EXPECT_EQ(regularAds, 1);
  EXPECT_FALSE(hud().IsDisplayLoading());
  EXPECT_FALSE(hud().levelPassedloadingWindow->activeSelf());
  EXPECT_EQ(PreferenceManager::BeginnerLevelsUnlocked(), 2);
  EXPECT_TRUE(DrivingControlsHidden());
  // Once per filling: nothing more happens while the car stays.
  Frames(60);
  EXPECT_EQ(regularAds, 1);
  EXPECT_EQ(PreferenceManager::BeginnerLevelsUnlocked(), 2);
}

TEST_F(GamePlayHudTest, TheSpinnersTurnOppositeWaysADegreeAFrame) {
  // The first spinner's starting turn is kept so that it can be taken out below; the second is
  // read as it stands, which relies on its starting unturned.
  const glm::quat a0 = hud().rotateLoader1->transform().localRotation();
  hud().OnCollisionEnterWithPassingCube();
  Frames(90);
  // Multiplying by the inverse of the start leaves only the turn made since, 90 frames at one
  // degree each. Ninety degrees also stays well inside the half turn beyond which roll would wrap
  // to the other sign.
  const float a = glm::degrees(glm::roll(hud().rotateLoader1->transform().localRotation() * glm::inverse(a0)));
  const float b = glm::degrees(glm::roll(hud().rotateLoader2->transform().localRotation()));
  EXPECT_NEAR(a, 90.0f, 0.01f);
  EXPECT_NEAR(b, -90.0f, 0.01f);
}

TEST_F(GamePlayHudTest, LeavingTheCubeCancelsTheWindowAndTheNextTouchStartsFromEmpty) {
  hud().OnCollisionEnterWithPassingCube();
  // 120 steps of 0.005 make 0.6, with a small tolerance for the rounding of the sum.
  Frames(120);
  EXPECT_NEAR(Fill(), 0.6f, 1e-4f);
  hud().OnCollisionExitWithPassingCube();
  EXPECT_FALSE(hud().levelPassedloadingWindow->activeSelf());
  EXPECT_TRUE(hud().pauseButton->activeSelf());
  EXPECT_TRUE(hud().settingsButton->activeSelf());
  // A fill still running would add 30 x 0.005 and reach 0.75.
  Frames(30);
  EXPECT_NEAR(Fill(), 0.6f, 1e-4f) << "the fill is left where it was";
  // The ring is emptied on entry, not on exit, so the old 0.6 must be gone before any frame has
  // run.
  hud().OnCollisionEnterWithPassingCube();
  EXPECT_EQ(Fill(), 0.0f);
  Frames(1);
  EXPECT_NEAR(Fill(), 0.005f, 1e-6f);
}

TEST_F(GamePlayHudTest, StandingWithTheCentreOverTheCubeFillsTheRingAndANoseOverItDoesNot) {
  ASSERT_EQ(content::PlaceVehicle(content::VehiclePlacement::Cube), "");
  Frames(3);
  EXPECT_TRUE(hud().IsDisplayLoading());
  // Drawn back along its length until only the front of the body covers the cube.
  const glm::vec3 centre = vehicle()->transform().position();
  // Only the position changes; the heading is passed on as it was, so the car slides straight back
  // and its front stays over the cube.
  const glm::vec3 back = -vehicle()->transform().forward();
  PlaceVehicle(centre + back * 1.4f, vehicle()->transform().eulerAngles().y);
  Frames(3);
  EXPECT_FALSE(hud().IsDisplayLoading());
  PlaceVehicle(centre, vehicle()->transform().eulerAngles().y);
  Frames(3);
  EXPECT_TRUE(hud().IsDisplayLoading());
  // Three frames add at most 3 x 0.005 = 0.015, which stays under this limit only if the ring was
  // emptied first.
  EXPECT_LT(Fill(), 0.02f) << "the fill began again from empty";
}

TEST_F(GamePlayHudTest, TheEngineButtonStartsAndStopsTheEngineAndStoppingPutsTheHeadlightsOut) {
  hud().OnHeadLightsButtonClick();  // the headlights work with the engine off
  EXPECT_TRUE(controller()->headLightsOn);
  EXPECT_EQ(Face(hud().headLightsButton), hud().headLightsOnTexture);
  const int before = clicks();
  Press(GameScreens::GamePlayScreen, "OnEngineButtonClick");
  EXPECT_EQ(clicks(), before) << "the engine button makes no click";
  EXPECT_EQ(Exhaust(), 50);
  EXPECT_TRUE(LightsOn());
  EXPECT_EQ(Face(hud().engineButton), hud().engineOnTexture);
  // The look changes with the press, but the engine itself needs time to start, so its running
  // state is read only after 1.5 s.
  Run(1.5f);
  EXPECT_TRUE(controller()->engineRunning());
  EXPECT_TRUE(controller()->headLightsOn);

  // The same button now stops the engine. The headlights were on before the start and stayed on
  // through it, so their going out is due to the stop alone.
  Press(GameScreens::GamePlayScreen, "OnEngineButtonClick");
  EXPECT_EQ(Exhaust(), 0);
  EXPECT_TRUE(LightsOff());
  EXPECT_EQ(Face(hud().engineButton), hud().engineOffTexture);
  EXPECT_FALSE(controller()->headLightsOn);
  EXPECT_EQ(Face(hud().headLightsButton), hud().headLightsOffTexture);
  // Stopping takes effect within two frames, unlike the start.
  Frames(2);
  EXPECT_FALSE(controller()->engineRunning());

  const int beforeLights = clicks();
  Press(GameScreens::GamePlayScreen, "OnHeadLightsButtonClick");
  EXPECT_TRUE(controller()->headLightsOn);
  EXPECT_EQ(clicks(), beforeLights + 1) << "the headlights button clicks";
  Press(GameScreens::GamePlayScreen, "OnHeadLightsButtonClick");
  EXPECT_FALSE(controller()->headLightsOn);
  EXPECT_EQ(Face(hud().headLightsButton), hud().headLightsOffTexture);
}

TEST_F(GamePlayHudTest, ThePauseButtonFreezesTheGameSilencesItAndHidesTheDrivingControls) {
  const int before = clicks();
  Press(GameScreens::GamePlayScreen, "OnPauseButtonClick");
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  // Sound is cut in two places, the music by its volume and the rest by the camera's listener;
  // both are checked because either could be missed alone.
  EXPECT_EQ(AudioManager::Instance()->backgroundTrackAudioSource->volume(), 0.0f);
  EXPECT_FALSE(engine::GameObject::FindWithTag("MainCamera")->GetComponent<engine::AudioListener>()->enabled());
  EXPECT_TRUE(DrivingControlsHidden());
  EXPECT_TRUE(Shows(GameScreens::GamePausedScreen));
  EXPECT_TRUE(Shows(GameScreens::GamePlayScreen));
  EXPECT_EQ(clicks(), before + 1);
}

TEST_F(GamePlayHudTest, SettingsLeaveTheGameRunningAndTheCubeClosesThemAndBringsTheControlsBack) {
  Press(GameScreens::GamePlayScreen, "OnSettingsButtonClick");
  EXPECT_TRUE(Shows(GameScreens::SettingsScreen));
  // Unlike pausing, opening the settings keeps time and music going, which is why the car can
  // still reach the cube behind them.
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(AudioManager::Instance()->backgroundTrackAudioSource->volume(), 1.0f);
  EXPECT_TRUE(DrivingControlsHidden());
  // One contact has to close the settings, give the controls back and start the fill.
  hud().OnCollisionEnterWithPassingCube();
  EXPECT_FALSE(Shows(GameScreens::SettingsScreen));
  EXPECT_TRUE(DrivingControlsShown());
  EXPECT_TRUE(hud().IsDisplayLoading());
}

TEST_F(GamePlayHudTest, TheNextLevelStartsWithTheOffLookEvenAfterALevelEndedWithTheEngineRunning) {
  Press(GameScreens::GamePlayScreen, "OnEngineButtonClick");
  Press(GameScreens::GamePlayScreen, "OnHeadLightsButtonClick");
  // Lets the engine really start, so that the next level has a running engine to clear and not
  // only a changed look.
  Run(1.5f);
  ASSERT_TRUE(controller()->engineRunning());
  StartLevel(1);
  EXPECT_EQ(Face(hud().headLightsButton), hud().headLightsOffTexture);
  EXPECT_EQ(Face(hud().engineButton), hud().engineOffTexture);
  // The button faces, the HUD's own flags, the exhaust and lights, and the controller's engine are
  // separate states; one left over would put the first press in the new level out of step.
  EXPECT_FALSE(hud().EngineOn());
  EXPECT_FALSE(hud().HeadLightsOn());
  EXPECT_EQ(Exhaust(), 0);
  EXPECT_TRUE(LightsOff());
  EXPECT_FALSE(controller()->engineRunning()) << "a new level's car stands with its engine off";
}

TEST_F(GamePlayHudTest, AControlStyleStoredBeforeTheLevelIsAppliedWhenItStarts) {
  // Stored first because the style is applied when a level starts. The level begun in SetUp() used
  // the default, so another start is needed; style 3 then differs from the default only in that
  // tilt steering is on.
  PreferenceManager::SetVehicleControls(3);
  StartLevel(2);
  EXPECT_TRUE(controller()->mobileControls);
  EXPECT_FALSE(controller()->steeringWheelControl);
  EXPECT_TRUE(controller()->tiltSteering);
}

}  // namespace
