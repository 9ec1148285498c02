// The garage on the real menu scene: its showroom roster, the camera rig and the screens.
#include <cmath>

#include "ScreenFlowFixture.h"
#include "content/menu/GarageFlourish.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/store/Settings.h"
#include "game/camera/CameraHandler.h"
#include "game/core/PreferenceManager.h"
#include "game/vehicles/GarageScreenHandler.h"
#include "game/vehicles/VehicleManager.h"

using game::CameraHandler;
using game::GameScreens;
using game::GarageScreenHandler;
using game::PreferenceManager;
using game::Track;
using game::Vehicle;
using game::VehicleManager;

namespace {

// Works on the real menu scene through shortcuts to the garage screen, the vehicle roster and the
// camera rig. Vehicles and colours are numbered from 1 here, as the buttons number them, while the
// arrays behind them start at 0.
class GarageScreenTest : public ScreenFlowTest {
 protected:
  static GarageScreenHandler& garage() { return Handler<GarageScreenHandler>(GameScreens::GarageScreen); }
  static VehicleManager& roster() { return *VehicleManager::Instance(); }
  static CameraHandler& rig() { return *CameraHandler::Instance(); }
  // Takes the one-based number, so n must lie between 1 and the roster's size; nothing checks it.
  static const Vehicle& vehicle(int n) { return roster().vehicles[static_cast<size_t>(n - 1)]; }
  // Depends on the flourish sitting on the rig's first child. Reordering the rig's children breaks
  // this helper.
  static content::menu::GarageFlourish& flourish() {
    return *rig().transform().GetChild(0)->gameObject()->GetComponent<content::menu::GarageFlourish>();
  }
  static glm::vec3 Pos(const engine::Ref<engine::GameObject>& go) { return go->transform().position(); }

  // The colour number whose paint is on vehicle n's body, 0 for none.
  static int PaintOn(int n) {
    const Vehicle& v = vehicle(n);
    // The paint is recognised by comparing the body's shared material with the vehicle's own list,
    // so a material that is not in that list reads as 0.
    const auto& material = v.vehcileBody->GetComponent<engine::MeshRenderer>()->sharedMaterial();
    for (size_t i = 0; i < v.vehicleColors.size(); ++i)
      if (v.vehicleColors[i] == material) return static_cast<int>(i) + 1;
    return 0;
  }
  // Collects the sprites the colour buttons show now, in button order, to be compared whole with
  // SwatchesOf.
  static std::vector<engine::SpritePtr> Swatches() {
    std::vector<engine::SpritePtr> out;
    for (const auto& b : garage().vehicleColorsButton) out.push_back(b->GetComponent<engine::UiImage>()->sprite);
    return out;
  }
  // Takes the first seven sprites, so a vehicle needs at least seven. Equality with Swatches also
  // requires the screen to have exactly seven colour buttons.
  static std::vector<engine::SpritePtr> SwatchesOf(int n) {
    const auto& all = vehicle(n).vehicleColorsSprites;
    return {all.begin(), all.begin() + 7};
  }
  // Lists which of the five selection marks are lit. Compared with MarkOnly, it shows both that
  // the right one is on and that the other four are off.
  static std::vector<bool> Marks() {
    std::vector<bool> out;
    for (int n = 1; n <= 5; ++n) out.push_back(garage().SelectionImage(n)->activeSelf());
    return out;
  }
  static std::vector<bool> MarkOnly(int n) {
    std::vector<bool> out(5, false);
    out[static_cast<size_t>(n - 1)] = true;
    return out;
  }
  // The key is built from the vehicle's name, which is how each vehicle keeps a colour of its own.
  static std::string ColourKey(int n) { return PreferenceManager::VehicleColorSelectedKey(vehicle(n).vehicleName); }
  static std::string LastEffect() { return engine::Engine::Get().Service<engine::Audio>().stats().lastEffect; }

  // Main menu, garage button, the garage shown and garage mode begun.
  static void ToGarage() {
    // A failed ASSERT in here leaves this helper only; the calling test still carries on with its
    // own steps.
    ToMainMenu();
    Press(GameScreens::MainScreen, "onGarageButtonClick");
    Run(1.0f);
    ASSERT_EQ(Showing(), Only(GameScreens::GarageScreen));
    ASSERT_EQ(rig().camera, "GARAGE");
  }
};

TEST_F(GarageScreenTest, TheMenuSceneShowsAllFiveVehiclesInTheirStoredColoursAndTheRigTours) {
  ASSERT_EQ(roster().vehicles.size(), 5u);
  for (int n = 1; n <= 5; ++n) {
    SCOPED_TRACE(n);
    EXPECT_TRUE(vehicle(n).vehcile->activeSelf());
    EXPECT_EQ(PaintOn(n), 1) << "an empty store paints every vehicle in its first colour";
  }
  // The rig's parent is the pivot that later tests look up by the name Camera: choosing a vehicle
  // moves it and a drag turns it.
  EXPECT_EQ(engine::GameObject::Find(CameraHandler::kCameraObjectName), rig().transform().parent()->gameObject())
      << "the rig hangs under the object named Camera";
  EXPECT_EQ(engine::Camera::main(), rig().gameObject()->GetComponent<engine::Camera>());
  const glm::vec3 start = rig().transform().position();
  Run(4.0f);
  EXPECT_EQ(rig().frontMovementIndexNumber, 1);
  EXPECT_NE(rig().transform().position(), start) << "the first tour leg is under way";
  EXPECT_EQ(rig().camera, "MAINMENU");
}

// Stores colours for two vehicles ahead of the scene's start. As the test below shows, Sedan is
// vehicle 2 and Pickup is vehicle 4.
class GarageStoredColoursTest : public GarageScreenTest {
  void BeforeStart() override {
    PreferenceManager::SetVehicleColorSelected("Sedan", 5);
    PreferenceManager::SetVehicleColorSelected("Pickup", 3);
  }
};

TEST_F(GarageStoredColoursTest, EachVehicleIsShownInItsOwnStoredColour) {
  Frames(1);
  // Vehicle 1 has no stored colour and so falls back to the first, which shows that the stored
  // ones do not spill over.
  EXPECT_EQ(PaintOn(1), 1);
  EXPECT_EQ(PaintOn(2), 5);
  EXPECT_EQ(PaintOn(4), 3);
}

TEST_F(GarageScreenTest, EnteringTheGarageCutsToTheSelectedVehicleMarksItAndShowsItsSwatches) {
  ToMainMenu();
  const int restarts = flourish().restarts();
  Press(GameScreens::MainScreen, "onGarageButtonClick");
  // Checked before a frame has run, so the restart must happen within the button press itself.
  EXPECT_EQ(flourish().restarts(), restarts + 1) << "the first child restarts on arrival";
  Run(1.0f);
  EXPECT_EQ(Showing(), Only(GameScreens::GarageScreen));
  EXPECT_EQ(Marks(), MarkOnly(1));
  EXPECT_EQ(Swatches(), SwatchesOf(1));
  // The one-second run outlasts the slide, and the panels must rest exactly on their points, with
  // no tolerance.
  EXPECT_EQ(Pos(garage().leftSide), Pos(garage().leftSideInPosition));
  EXPECT_EQ(Pos(garage().rightSide), Pos(garage().rightSideInPosition));
  EXPECT_EQ(rig().camera, "GARAGE");
  EXPECT_TRUE(rig().rotate);
  EXPECT_EQ(audio().currentTrack, Track::Garage);
  // The orbit circles vehicle 1 at a steady distance.
  const glm::vec3 centre = vehicle(1).vehcile->transform().position();
  // The distance is measured first and compared after another second of orbiting, so the test does
  // not depend on the garage pose's actual radius.
  const float d = glm::distance(rig().transform().position(), centre);
  Run(1.0f);
  EXPECT_NEAR(glm::distance(rig().transform().position(), centre), d, 0.01f);
}

TEST_F(GarageScreenTest, PressingTheAlreadySelectedVehicleOnlyClicks) {
  ToGarage();
  const int before = clicks();
  const int restarts = flourish().restarts();
  // The pivot's position is kept because a needless move to the same vehicle would show there or
  // in the flourish count.
  const glm::vec3 pivot = engine::GameObject::Find("Camera")->transform().position();
  Press(GameScreens::GarageScreen, "onCarButtonClick", 1);
  EXPECT_EQ(clicks(), before + 1);
  EXPECT_EQ(flourish().restarts(), restarts) << "the camera does not move";
  EXPECT_EQ(engine::GameObject::Find("Camera")->transform().position(), pivot);
  // Vehicle 1 is selected by default with an empty store, and pressing it again must not write
  // that default down.
  EXPECT_FALSE(engine::Settings().HasKey(PreferenceManager::VehicleSelectedKey)) << "nothing is stored";
  EXPECT_EQ(Marks(), MarkOnly(1));
}

TEST_F(GarageStoredColoursTest, ChoosingVehicleFourPaintsItInItsOwnColourAndSendsTheRigThere) {
  ToGarage();
  // Vehicle 1 gets colour 6 first so that the last colour applied differs from vehicle 4's stored
  // 3. Otherwise a mix-up of the two would go unnoticed.
  Press(GameScreens::GarageScreen, "onCarColorButtonClick", 6);
  ASSERT_EQ(PaintOn(1), 6);
  const int before = clicks();
  const int restarts = flourish().restarts();
  Press(GameScreens::GarageScreen, "onCarButtonClick", 4);
  EXPECT_EQ(PreferenceManager::VehicleSelected(), 4);
  EXPECT_EQ(Marks(), MarkOnly(4));
  EXPECT_EQ(Swatches(), SwatchesOf(4));
  EXPECT_EQ(PaintOn(4), 3) << "its own stored colour, not the one last applied";
  EXPECT_EQ(PaintOn(1), 6) << "vehicle 1 keeps its paint";
  EXPECT_EQ(clicks(), before + 1);
  EXPECT_EQ(flourish().restarts(), restarts + 1);
  // Index 3 is vehicle 4's target, since the list starts at 0. No frame has run since the press,
  // so the pivot must jump there rather than glide.
  EXPECT_EQ(engine::GameObject::Find("Camera")->transform().position(), rig().vehicleTarget[3]->position());
  EXPECT_NEAR(glm::distance(rig().transform().position(), rig().garageCameraPosition->position()), 0.0f, 1e-4f)
      << "the view cuts";
  EXPECT_TRUE(rig().rotate) << "the orbit goes on";
  Run(1.0f);
  const glm::vec3 centre = vehicle(4).vehcile->transform().position();
  // The limit of 8 shows that the orbit has moved to vehicle 4. The second reading then checks
  // that it stays at a steady distance there.
  const float d = glm::distance(rig().transform().position(), centre);
  EXPECT_LT(d, 8.0f) << "the garage pose is near vehicle 4";
  Run(1.0f);
  EXPECT_NEAR(glm::distance(rig().transform().position(), centre), d, 0.01f);
}

TEST_F(GarageScreenTest, AColourButtonPaintsForGoodRestartsTheFlourishAndSpraysInsteadOfClicking) {
  ToGarage();
  const int before = clicks();
  const int restarts = flourish().restarts();
  Press(GameScreens::GarageScreen, "onCarColorButtonClick", 7);
  EXPECT_EQ(PaintOn(1), 7);
  // The default of 0 is no colour number, so reading 7 proves that the choice was stored and not
  // merely painted.
  EXPECT_EQ(engine::Settings().GetInt(ColourKey(1), 0), 7);
  EXPECT_EQ(flourish().restarts(), restarts + 1);
  // The count rises for the spray as well, so it shows that one effect played; the effect's name
  // on the next line tells which.
  EXPECT_EQ(clicks(), before + 1);
  EXPECT_EQ(LastEffect(), audio().SprayAudio->name());
  EXPECT_GT(flourish().spray->particleCount(), 0) << "a burst of paint";
  // Index 6 is colour 7. Comparing with the material's own colour avoids a fixed value that would
  // break when the paint is retuned.
  EXPECT_EQ(flourish().spray->startColor.r, vehicle(1).vehicleColors[6]->color.r) << "in the new colour";
}

TEST_F(GarageScreenTest, TheColourStaysWithItsVehicleAcrossChoices) {
  ToGarage();
  // Colour 5 goes to vehicle 3, then vehicle 1 is chosen and must still wear colour 1, and on the
  // return vehicle 3 must show 5 again. A single shared colour would fail at one of these steps.
  Press(GameScreens::GarageScreen, "onCarButtonClick", 3);
  Press(GameScreens::GarageScreen, "onCarColorButtonClick", 5);
  Press(GameScreens::GarageScreen, "onCarButtonClick", 1);
  EXPECT_EQ(engine::Settings().GetInt(ColourKey(3), 0), 5);
  EXPECT_EQ(PaintOn(1), 1);
  Press(GameScreens::GarageScreen, "onCarButtonClick", 3);
  EXPECT_EQ(PaintOn(3), 5);
  EXPECT_EQ(Swatches(), SwatchesOf(3));
}

TEST_F(GarageScreenTest, ThePaintWindowSlidesBetweenItsPointsAndTwoPressesBringItBack) {
  ToGarage();
  GarageScreenHandler& g = garage();
  // The starting flag and sprite are remembered, so the end of the test can require a full round
  // trip.
  const bool first = g.isPaintWindowDisplayed;
  const engine::SpritePtr firstSprite = g.paintWindowMoveButton->sprite;
  ASSERT_TRUE(first) << "the window starts at its down point, in view";
  ASSERT_EQ(Pos(g.paintWindow), Pos(g.downPosition));
  const int before = clicks();
  Press(GameScreens::GarageScreen, "onPaintWindowButtonClick");
  EXPECT_FALSE(g.isPaintWindowDisplayed);
  // The flag and the button's sprite change with the press, while the window itself needs the run
  // below to reach its point. The sprite shows where the next press will send it.
  EXPECT_EQ(g.paintWindowMoveButton->sprite, g.moveDownSprite);
  Run(0.55f);
  EXPECT_EQ(Pos(g.paintWindow), Pos(g.upPosition));
  Press(GameScreens::GarageScreen, "onPaintWindowButtonClick");
  Run(0.55f);
  EXPECT_EQ(g.isPaintWindowDisplayed, first);
  EXPECT_EQ(g.paintWindowMoveButton->sprite, firstSprite);
  EXPECT_EQ(Pos(g.paintWindow), Pos(g.downPosition));
  EXPECT_EQ(clicks(), before + 2);
}

TEST_F(GarageScreenTest, TheMusicSwitchTogglesAtOnceWithoutAClickAndStaysOffOnTheWayBackIn) {
  ToGarage();
  const int before = clicks();
  Press(GameScreens::GarageScreen, "onMusicButtonClick");
  EXPECT_EQ(PreferenceManager::Music(), "OFF");
  EXPECT_TRUE(audio().backgroundTrackAudioSource->mute());
  EXPECT_EQ(garage().musicButton->sprite, garage().musicOffSprite);
  // The switch makes no sound of its own, unlike the other garage buttons.
  EXPECT_EQ(clicks(), before);
  // Leaves for the main menu and comes back, because entering the garage starts its track again
  // and that must not undo the mute.
  Press(GameScreens::GarageScreen, "onPlayButtonClick");
  Run(1.0f);
  Press(GameScreens::MainScreen, "onGarageButtonClick");
  Run(1.0f);
  EXPECT_TRUE(audio().backgroundTrackAudioSource->mute()) << "entering the garage keeps the music muted";
  EXPECT_EQ(garage().musicButton->sprite, garage().musicOffSprite);
  Press(GameScreens::GarageScreen, "onMusicButtonClick");
  EXPECT_FALSE(audio().backgroundTrackAudioSource->mute());
}

// Turns sound effects off in the store ahead of the scene's start, so the whole test runs with
// them off.
class GarageSilentTest : public GarageScreenTest {
  void BeforeStart() override { PreferenceManager::SetSFX("OFF"); }
};

TEST_F(GarageSilentTest, WithSoundEffectsOffNoButtonMakesASound) {
  ToGarage();
  const int before = clicks();
  // Three kinds of button are pressed and the count is read once at the end, so a sound from any
  // of them fails the test.
  Press(GameScreens::GarageScreen, "onCarColorButtonClick", 2);
  Press(GameScreens::GarageScreen, "onCarButtonClick", 2);
  Press(GameScreens::GarageScreen, "onPaintWindowButtonClick");
  EXPECT_EQ(clicks(), before);
  EXPECT_EQ(PaintOn(1), 2) << "the paint still changes";
}

TEST_F(GarageScreenTest, ThePlayButtonSendsTheRigBackToItsTourAndShowsTheMainMenuAlone) {
  ToGarage();
  engine::Camera* view = rig().gameObject()->GetComponent<engine::Camera>();
  // Puts the view at a zoom other than 60, so that the check at the end proves the tour restores
  // it.
  view->fieldOfView = 30.0f;
  const int before = clicks();
  Press(GameScreens::GarageScreen, "onPlayButtonClick");
  // The mode, the orbit flag and the track change with the press; the screens change only once the
  // panels have slid out.
  EXPECT_EQ(rig().camera, "MAINMENU");
  EXPECT_FALSE(rig().rotate);
  EXPECT_EQ(audio().currentTrack, Track::MianMenu);
  EXPECT_EQ(clicks(), before + 1);
  Run(0.55f);
  EXPECT_EQ(Pos(garage().leftSide), Pos(garage().leftSideOutPosition));
  EXPECT_EQ(Showing(), Only(GameScreens::MainScreen));
  Run(1.5f);
  EXPECT_EQ(view->fieldOfView, 60.0f);
  EXPECT_EQ(rig().frontMovementIndexNumber, 2) << "the tour resumed with its next front point";
}

TEST_F(GarageScreenTest, InTheGarageAMouseDragTurnsTheViewAroundTheVehicle) {
  ToGarage();
  engine::GameObject* pivot = engine::GameObject::Find("Camera");
  // The yaw can wrap past 0 during the drag, so the difference below goes through std::remainder.
  // A turn from 10 to 330 degrees gives -320, which becomes 40.
  const float yaw = pivot->transform().eulerAngles().y;
  engine::InputSystem& in = engine::Input::Service();
  // The pointer is brought to its starting place a frame before the button goes down, so the jump
  // there is not counted as part of the drag.
  in.MouseMove({640, 400});
  Frames(1);
  in.MouseButton(0, true, {640, 400});
  Frames(1);
  // Ten steps of 12 pixels, one per frame, end at x = 760. The button is then released at that
  // same point, adding no further movement.
  for (int i = 1; i <= 10; ++i) {
    in.MouseMove({640.0f + 12.0f * i, 400});
    Frames(1);
  }
  EXPECT_FALSE(rig().rotate) << "the drag holds the orbit";
  in.MouseButton(0, false, {760, 400});
  // Gives the smoothed turn time to settle at its full angle and the orbit time to start again.
  Run(1.0f);
  EXPECT_TRUE(rig().rotate);
  // 120 pixels to the right at the scene's lerp rate of 0.75: 120 x 0.25 / 0.75 = 40 degrees,
  // clockwise seen from above (a falling yaw in our right-handed world).
  EXPECT_NEAR(std::remainder(yaw - pivot->transform().eulerAngles().y, 360.0f), 40.0f, 0.05f);
  const glm::vec3 centre = vehicle(1).vehcile->transform().position();
  EXPECT_LT(glm::distance(rig().transform().position(), centre), 8.0f) << "still circling vehicle 1";
}

}  // namespace
