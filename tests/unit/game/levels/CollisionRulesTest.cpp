// The rules that end a level, in the real play scene: an obstacle fails the level once
// (vibration by the switch, the ad draw, the latch, the failed screen, what was struck named),
// struck barriers stop, the passing cube is ignored once failed, and the parking markers follow
// the vehicle.
#include <optional>
#include <string>

#include "PlayFixture.h"
#include "content/levels/CourseCatalogue.h"
#include "content/levels/VehiclePlacement.h"
#include "engine/device/Device.h"
#include "engine/render/Animator.h"
#include "engine/ui/Text.h"
#include "game/levels/LevelFailedScreenHandler.h"
#include "game/levels/ObstacleKind.h"
#include "game/levels/StruckObstacle.h"
#include "game/levels/ParkingAreaController.h"
#include "game/levels/VehicleCollidingHandler.h"

using game::GameManager;
using game::GameScreens;
using game::LevelFailedScreenHandler;
using game::ParkingAreaController;
using game::PreferenceManager;
using game::ReferenceManager;
using game::UIManager;
using game::VehicleCollidingHandler;

namespace {

// Starts real levels and brings the vehicle into contact in one of two ways: content::PlaceVehicle
// moves it and a few frames let the engine report the contact, while Touch and Leave call the
// vehicle's collision handler directly. The results are then read from the failed flag, the
// vibration count, the screens shown and the number of ads raised. Start has to come first, as it
// loads the level and begins the ad count. The failed flag makes later strikes count for nothing,
// so tests that need another failure clear it by hand.
class CollisionRulesTest : public PlayTest {
 protected:
  void Start(int level) {
    StartLevel(level);
    // Subscribed once the level has started, so only ads raised from here on are counted.
    GameManager::Instance()->DisplayRegularAd.Subscribe([this] { ++regularAds; });
  }
  static int Vibrations() { return engine::Device::Get().vibrationCount(); }
  static bool Failed() { return GameManager::Instance()->isLevelFailed; }
  // Reports a single contact without moving the car, so the strike takes effect before the next
  // line and no frame has to run. The contact's other fields are left empty.
  static void Touch(engine::GameObject* other) {
    vehicle()->GetComponent<VehicleCollidingHandler>()->OnCollisionEnter({other, {}, {}});
  }
  static void Leave(engine::GameObject* other) {
    vehicle()->GetComponent<VehicleCollidingHandler>()->OnCollisionExit({other, {}, {}});
  }
  // True only if the wheel, the driving canvas and the map canvas are all gone. A half-hidden
  // state gives false, so a false result does not mean that the controls are shown.
  static bool DrivingControlsHidden() {
    const auto refs = ReferenceManager::Instance();
    return controller()->steeringWheelTexture == nullptr && !CanvasOn(refs->rccCanvas) && !CanvasOn(refs->miniMapanvas);
  }
  // The first level with a barrier gate, and the gate's index among its obstacles.
  static std::pair<int, size_t> GateLevel() {
    // The index found here is later used on the obstacles of the running course, so the tests rely
    // on both lists having the same order.
    for (const content::Course& c : content::CourseCatalogue::Get().Courses())
      for (size_t i = 0; i < c.obstacles.size(); ++i)
        if (c.obstacles[i].type == content::ObstacleType::BarrierGate) return {c.level, i};
    // Level 0 stands for "no gate found"; the callers assert that the level is above 0 before they
    // use the index.
    return {0, 0};
  }
  int regularAds = 0;
};

TEST_F(CollisionRulesTest, DrivingIntoAnObstacleFailsTheLevelOnce) {
  Start(3);
  ASSERT_EQ(content::PlaceVehicle(content::VehiclePlacement::Obstacle), "");
  // The contact comes from the engine here, so it needs a few frames after the move to reach the
  // handler.
  Frames(3);
  EXPECT_TRUE(Failed());
  EXPECT_EQ(Vibrations(), 1);
  EXPECT_TRUE(Shows(GameScreens::LevelFailedScreen));
  EXPECT_TRUE(Shows(GameScreens::GamePlayScreen));
  EXPECT_TRUE(DrivingControlsHidden());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the scene runs on behind the failed screen";
  // The first failure may or may not have raised an ad, depending on the draw, so the count is
  // noted rather than assumed.
  const int ads = regularAds;
  // A second strike changes nothing.
  Touch(course(3).obstacles.at(0));
  Touch(course(3).obstacles.at(1));
  EXPECT_EQ(Vibrations(), 1);
  EXPECT_EQ(regularAds, ads);
}

TEST_F(CollisionRulesTest, AStrikeAfterRestartWasPressedDoesNotFailTheLevelBeingLoaded) {
  Start(3);
  ASSERT_EQ(content::PlaceVehicle(content::VehiclePlacement::Obstacle), "");
  Frames(3);
  ASSERT_TRUE(Failed());
  // Restart clears the failed flag at once, while the old course is still in place. From then on
  // the flag cannot hold back another strike, which is the gap this test covers.
  UIManager::Instance()->Handler<LevelFailedScreenHandler>(GameScreens::LevelFailedScreen)->OnRestartButtonClick();
  ASSERT_FALSE(Failed());
  // The car still leans on the obstacle until the course is replaced.
  Touch(course(3).obstacles.at(0));
  EXPECT_FALSE(Failed());
  // Still the one vibration of the first strike.
  EXPECT_EQ(Vibrations(), 1);
}

TEST_F(CollisionRulesTest, WithVibrationOffAFailureStillDrawsTheAdAndShowsTheFailedScreen) {
  // Stored before the level starts, so the setting is in place when the strike comes.
  PreferenceManager::SetVibration("OFF");
  Start(1);
  Touch(course(1).obstacles.at(0));
  EXPECT_EQ(Vibrations(), 0);
  EXPECT_TRUE(Failed());
  EXPECT_TRUE(Shows(GameScreens::LevelFailedScreen));
}

TEST_F(CollisionRulesTest, OneFailureInTwoRaisesTheRegularAdFromTheSeededDraw) {
  Start(1);
  int raised = 0;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    // The draw is made here first to learn its result, then the same seed is set again so that the
    // handler draws the same value. This holds only while the handler's first draw after the
    // strike is Range(0, 2), with 0 raising the ad; another random call before it would shift the
    // sequence.
    engine::Device::Get().Seed(seed);
    const bool expected = engine::Device::Get().Range(0, 2) == 0;
    engine::Device::Get().Seed(seed);
    // Without this the first failure would block the other 39 strikes.
    GameManager::Instance()->isLevelFailed = false;
    const int before = regularAds;
    Touch(course(1).obstacles.at(0));
    EXPECT_EQ(regularAds - before, expected ? 1 : 0) << "seed " << seed;
    raised += regularAds - before;
  }
  // About 20 of the 40 seeds should raise an ad. The wide bounds only make sure that both outcomes
  // really occur, since the comparison in the loop would also hold if the draw gave the same value
  // each time.
  EXPECT_GT(raised, 10);
  EXPECT_LT(raised, 30);
}

TEST_F(CollisionRulesTest, AfterAFailureTheCubeStartsNothingButLeavingItStillRunsTheExitSteps) {
  Start(1);
  Touch(course(1).obstacles.at(0));
  Touch(course(1).passingCube);
  EXPECT_FALSE(hud().IsDisplayLoading());
  EXPECT_FALSE(hud().levelPassedloadingWindow->activeSelf());
  // Hidden by hand so that the exit steps have something to bring back; otherwise the check below
  // would pass even if leaving did nothing.
  hud().pauseButton->SetActive(false);
  Leave(course(1).passingCube);
  EXPECT_TRUE(hud().pauseButton->activeSelf());
  EXPECT_TRUE(hud().settingsButton->activeSelf());
  EXPECT_FALSE(hud().levelPassedloadingWindow->activeSelf());
}

TEST_F(CollisionRulesTest, AFailureStopsARunningFillSoTheLevelNeverPasses) {
  Start(1);
  ASSERT_EQ(content::PlaceVehicle(content::VehiclePlacement::Cube), "");
  // The ring needs 201 steps, so after 100 frames it is about half full and still running.
  Frames(100);
  ASSERT_TRUE(hud().IsDisplayLoading());
  Touch(course(1).obstacles.at(0));
  EXPECT_FALSE(hud().IsDisplayLoading());
  EXPECT_FALSE(hud().levelPassedloadingWindow->activeSelf());
  // Together with the first 100 frames this is more than a whole fill, so a fill that had not been
  // stopped would have passed the level by now.
  Frames(200);
  EXPECT_FALSE(Shows(GameScreens::LevelPassedScreen));
  EXPECT_EQ(PreferenceManager::BeginnerLevelsUnlocked(), 1);
}

TEST_F(CollisionRulesTest, OnceALevelHasPassedItsObstaclesNoLongerFailIt) {
  Start(1);
  ASSERT_EQ(content::PlaceVehicle(content::VehiclePlacement::Cube), "");
  // Covers the few frames until the contact is reported, the 201 steps of the fill and the one
  // frame more after which the level passes.
  Frames(210);
  ASSERT_TRUE(Shows(GameScreens::LevelPassedScreen));
  ASSERT_EQ(content::PlaceVehicle(content::VehiclePlacement::Obstacle), "");
  Frames(3);
  EXPECT_FALSE(Failed());
  EXPECT_FALSE(Shows(GameScreens::LevelFailedScreen));
  EXPECT_EQ(Vibrations(), 0);
  // Nor does the cube start another pass.
  ASSERT_EQ(content::PlaceVehicle(content::VehiclePlacement::Cube), "");
  // Time enough for a second whole fill. The 2 unlocked levels and the single ad below are both
  // from the first pass.
  Frames(210);
  EXPECT_EQ(PreferenceManager::BeginnerLevelsUnlocked(), 2);
  EXPECT_EQ(regularAds, 1);
}

TEST_F(CollisionRulesTest, AFailureWhileTheSettingsAreOpenClosesThem) {
  Start(1);
  Press(GameScreens::GamePlayScreen, "OnSettingsButtonClick");
  ASSERT_TRUE(Shows(GameScreens::SettingsScreen));
  Touch(course(1).obstacles.at(0));
  EXPECT_FALSE(Shows(GameScreens::SettingsScreen));
  EXPECT_TRUE(Shows(GameScreens::LevelFailedScreen));
  // Opening the settings had already hidden the controls; closing them through a failure must not
  // bring them back.
  EXPECT_TRUE(DrivingControlsHidden());
}

TEST_F(CollisionRulesTest, AStruckBarrierStopsItsArmWhereItIs) {
  const auto [level, index] = GateLevel();
  ASSERT_GT(level, 0);
  Start(level);
  // The course lists the support as the gate's obstacle; the arm is reached through their common
  // parent, as its second child.
  engine::GameObject* support = course(level).obstacles.at(index);
  engine::Transform* gate = support->transform().parent();
  ASSERT_EQ(support->name, "BarreraSupport");
  engine::GameObject* arm = gate->GetChild(1)->gameObject();
  ASSERT_EQ(arm->name, "BarreraCylinder");
  auto* animator = arm->GetComponent<engine::Animator>();

  // Touching the support stops the arm (its parent's second child).
  Touch(support);
  EXPECT_TRUE(Failed());
  EXPECT_FALSE(animator->enabled());
  // Taken after the strike, wherever the arm then was. The comparison can be exact because a
  // disabled animator no longer moves the arm.
  const glm::quat pose = arm->transform().localRotation();
  Run(1.0f);
  EXPECT_EQ(arm->transform().localRotation(), pose) << "the arm keeps its pose";

  // The arm itself stops its own animator.
  StartLevel(level);
  // Makes sure the next strike is not ignored because of the earlier failure.
  GameManager::Instance()->isLevelFailed = false;
  // Looked up again because the level was started anew; the pointers taken above belong to the
  // earlier course.
  engine::GameObject* arm2 = course(level).obstacles.at(index)->transform().parent()->GetChild(1)->gameObject();
  Touch(arm2);
  EXPECT_FALSE(arm2->GetComponent<engine::Animator>()->enabled());
  EXPECT_TRUE(Failed());
}

TEST_F(CollisionRulesTest, BarrierNamesWithoutTheObstacleTagDoNothing) {
  Start(1);
  for (const char* name : {"BarreraCylinder", "BarreraSupport"}) {
    // A gate with the same shape as a real one, a post first and an arm second, but with no tag.
    // Only the missing tag can then be the reason why nothing happens.
    engine::GameObject* gate = engine::GameObject::Create("Gate");
    engine::GameObject::Create("Post", &gate->transform());
    engine::GameObject* arm = engine::GameObject::Create("Arm", &gate->transform());
    auto* animator = arm->AddComponent<engine::Animator>();
    // The cylinder name goes to the arm, which would stop its own animator; the support name goes
    // to the post, which would stop the arm beside it. Either way the same animator is watched.
    engine::GameObject* touched =
        std::string(name) == "BarreraCylinder" ? arm : gate->transform().GetChild(0)->gameObject();
    touched->name = name;
    Touch(touched);
    EXPECT_TRUE(animator->enabled()) << name;
  }
  EXPECT_FALSE(Failed());
  EXPECT_EQ(Vibrations(), 0);
}

// What failed the level, as the state and the failed card tell it.
static std::optional<std::string> StruckKey() {
  // Gives no key both when nothing was struck and when the thing struck has no kind. Tests that
  // must tell these apart also ask struck().
  game::StruckObstacle* struck = game::StruckObstacle::Current();
  if (!struck || !struck->kind()) return std::nullopt;
  return game::ObstacleKindKey(*struck->kind());
}
// Finds the line by its object's name, "Hint", so renaming that object on the failed screen breaks
// the tests that read the card.
static std::string FailedCardLine() {
  engine::GameObject* screen = UIManager::Instance()->Screen(GameScreens::LevelFailedScreen)->gameObject();
  for (engine::Text* text : screen->GetComponentsInChildren<engine::Text>(true))
    if (text->gameObject()->name == "Hint") return text->text;
  return {};
}

TEST_F(CollisionRulesTest, AFailureNamesTheObstacleStruckAndTheNextStartForgetsIt) {
  Start(3);
  EXPECT_EQ(StruckKey(), std::nullopt);
  ASSERT_EQ(content::PlaceVehicle(content::VehiclePlacement::Obstacle), "");
  Frames(3);
  ASSERT_TRUE(Failed());
  EXPECT_EQ(StruckKey(), "cone");
  EXPECT_EQ(FailedCardLine(), "You hit a cone. Try again!");
  // The first strike is the one named, whatever the car leans on afterwards.
  const content::Course& file = content::CourseCatalogue::Get().Level(3);
  // Cones are skipped because touching one would leave the key at "cone" even if later strikes did
  // overwrite it.
  for (size_t i = 0; i < file.obstacles.size(); ++i)
    if (file.obstacles[i].type != content::ObstacleType::Cone) Touch(course(3).obstacles.at(i));
  EXPECT_EQ(StruckKey(), "cone");
  Press(GameScreens::LevelFailedScreen, "OnRestartButtonClick");
  WaitForScreen(GameScreens::GamePlayScreen);
  EXPECT_EQ(StruckKey(), std::nullopt);
  // A missing key could also mean a strike without a kind, so the strike itself is checked as
  // well.
  EXPECT_FALSE(game::StruckObstacle::Current()->struck());
}

TEST_F(CollisionRulesTest, EitherPartOfABarrierGateNamesTheGate) {
  const auto [level, index] = GateLevel();
  ASSERT_GT(level, 0);
  // Child 1 is the arm and child 0 the other part; both must lead to the gate's kind, not to one
  // of their own.
  for (int part : {0, 1}) {
    Start(level);
    engine::Transform* gate = course(level).obstacles.at(index)->transform().parent();
    Touch(gate->GetChild(part)->gameObject());
    ASSERT_TRUE(Failed());
    EXPECT_EQ(StruckKey(), "barrier_gate") << "part " << part;
    EXPECT_EQ(FailedCardLine(), "You hit the barrier gate. Try again!");
    // Cleared before the next round so that the second part has to cause a failure itself.
    GameManager::Instance()->isLevelFailed = false;
  }
}

TEST_F(CollisionRulesTest, AnObstacleOfNoKindStillFailsAndIsCalledAnObstacle) {
  Start(1);
  engine::GameObject* stray = engine::GameObject::Create("Stray");
  // The tag alone makes it an obstacle that fails the level; a kind only adds the name, and
  // without one the card falls back to general words.
  stray->tag = "Obstacle";
  Touch(stray);
  EXPECT_TRUE(Failed());
  EXPECT_TRUE(game::StruckObstacle::Current()->struck());
  EXPECT_EQ(StruckKey(), std::nullopt);
  EXPECT_EQ(FailedCardLine(), "You hit an obstacle. Try again!");
}

TEST_F(CollisionRulesTest, TheParkingMarkersSwapWhileTheVehicleIsOnTheArea) {
  Start(2);
  auto* area = course(2).parkingArea->GetComponent<ParkingAreaController>();
  EXPECT_TRUE(area->beforeParkingArea->activeSelf());
  EXPECT_FALSE(area->afterParkingArea->activeSelf());
  // The cube's place is on the parking area too, so this position swaps the markers, and the start
  // position further down swaps them back.
  ASSERT_EQ(content::PlaceVehicle(content::VehiclePlacement::Cube), "");
  Frames(3);
  EXPECT_FALSE(area->beforeParkingArea->activeSelf());
  EXPECT_TRUE(area->afterParkingArea->activeSelf());
  ASSERT_EQ(content::PlaceVehicle(content::VehiclePlacement::Start), "");
  Frames(3);
  EXPECT_TRUE(area->beforeParkingArea->activeSelf());
  EXPECT_FALSE(area->afterParkingArea->activeSelf());
  // Whatever the outcome: after a failure the markers still follow.
  Touch(course(2).obstacles.at(0));
  // The car was off the area when the level failed, so the markers have to swap anew here and
  // cannot merely have stayed as they were.
  ASSERT_EQ(content::PlaceVehicle(content::VehiclePlacement::Cube), "");
  Frames(3);
  EXPECT_TRUE(area->afterParkingArea->activeSelf());
}

TEST_F(CollisionRulesTest, OnlyAVehicleSwapsTheMarkers) {
  Start(1);
  auto* area = course(1).parkingArea->GetComponent<ParkingAreaController>();
  engine::GameObject* stranger = engine::GameObject::Create("Stranger");
  // Called on the area itself, since it tells vehicles from other objects on its own, apart from
  // the vehicle's collision handler.
  area->OnCollisionEnter({stranger, {}, {}});
  EXPECT_TRUE(area->beforeParkingArea->activeSelf());
  EXPECT_FALSE(area->afterParkingArea->activeSelf());
}

}  // namespace
