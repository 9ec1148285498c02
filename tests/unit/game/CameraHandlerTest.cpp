#include <cmath>

#include "CameraRigFixture.h"

namespace {

using Legs = std::vector<std::string>;

TEST_F(CameraRigTest, TheTourStartsAtTheFirstFrontPointAndCyclesFrontTopBackForever) {
  Frames(1);
  EXPECT_EQ(rig->transform().position(), rig->frontMovement[0]->position());
  EXPECT_EQ(rig->frontMovementIndexNumber, 0);
  Frames(178);
  EXPECT_EQ(rig->transform().position(), rig->frontMovement[0]->position()) << "nothing moves before the first step";
  const Legs first{"Front1", "Front2", "Top0", "Top1", "Back0", "Back1"};
  const Legs cycle{"Front0", "Front1", "Front2", "Top0", "Top1", "Back0", "Back1"};
  EXPECT_EQ(NextLegs(6), first);
  EXPECT_EQ(NextLegs(7), cycle);
  EXPECT_EQ(NextLegs(7), cycle);
  EXPECT_EQ(rig->camera, "MAINMENU");
  EXPECT_FALSE(rig->rotate);
}

TEST_F(CameraRigTest, ATourLegEndsOnItsPointsPoseAfterPanningSpeedSeconds) {
  Frames(179);  // the frame before the first tour step
  Frames(60);   // the first leg, panningSpeed seconds
  // On front point 1 with its Euler angles, give or take the last frame's share of the leg.
  EXPECT_NEAR(glm::distance(rig->transform().position(), rig->frontMovement[1]->position()), 0.0f, 0.2f);
  EXPECT_NEAR(rig->transform().eulerAngles().y, rig->frontMovement[1]->eulerAngles().y, 0.2f);
  EXPECT_NEAR(rig->transform().eulerAngles().x, rig->frontMovement[1]->eulerAngles().x, 0.2f);
}

TEST_F(CameraRigTest, TheGarageCutsToItsPoseMovesCameraToTheTargetAndEntersGarageModeAfterTheDelay) {
  game::PreferenceManager::SetVehicleSelected(2);
  Frames(179);  // the frame before the first tour step
  Run(0.5f);
  const int enablesBefore = restarts->enables;
  rig->MoveTowardsVehicle();
  EXPECT_EQ(rig->transform().position(), rig->garageCameraPosition->position());
  EXPECT_EQ(Pivot()->transform().position(), rig->vehicleTarget[1]->position());
  EXPECT_NEAR(Pivot()->transform().eulerAngles().y, rig->vehicleTarget[1]->eulerAngles().y, 1e-3f);
  EXPECT_EQ(restarts->enables, enablesBefore + 1) << "the first child restarts on arrival";
  Frames(1);
  EXPECT_EQ(rig->transform().position(), rig->garageCameraPosition->position()) << "no tween continues";
  EXPECT_EQ(rig->camera, "MAINMENU") << "waiting at the garage pose";
  EXPECT_FALSE(pinch->enabled());
  Run(kToGarage);
  EXPECT_EQ(rig->camera, "GARAGE");
  EXPECT_TRUE(rig->rotate);
  EXPECT_TRUE(pinch->enabled());
  EXPECT_TRUE(controller->enabled());
  Run(5.0f);
  EXPECT_EQ(rig->camera, "GARAGE") << "no tour step is left pending";
}

TEST_F(CameraRigTest, TheOrbitTurnsTheRigTwentyDegreesASecondClockwiseAroundTheSelectedVehicleFacingIt) {
  game::PreferenceManager::SetVehicleSelected(5);
  rig->MoveTowardsVehicle();
  Run(kToGarage + 0.1f);
  ASSERT_TRUE(rig->rotate);
  const glm::vec3 centre = rig->vehicleTarget[4]->position();
  const glm::vec3 before = rig->transform().position() - centre;
  const glm::vec3 facingBefore = rig->transform().forward();
  // The rig's place on the floor plane, frame by frame, as on a map of the hall.
  float turned = 0.0f;
  glm::vec3 last = before;
  for (int frame = 0; frame < 60; ++frame) {
    Frames(1);
    const glm::vec3 now = rig->transform().position() - centre;
    const float step = ClockwiseFromAbove(last, now);
    ASSERT_GT(step, 0.0f) << "clockwise seen from above, frame " << frame;
    turned += step;
    last = now;
  }
  const glm::vec3 after = rig->transform().position() - centre;
  EXPECT_NEAR(after.y, before.y, 1e-3f);
  EXPECT_NEAR(glm::length(glm::vec2(after.x, after.z)), glm::length(glm::vec2(before.x, before.z)), 1e-3f);
  EXPECT_NEAR(turned, 20.0f, 0.2f);
  EXPECT_NEAR(ClockwiseFromAbove(facingBefore, rig->transform().forward()), 20.0f, 0.2f)
      << "the orientation turns with the position";
  // The selected vehicle is re-read every frame.
  game::PreferenceManager::SetVehicleSelected(1);
  const float d1 = glm::distance(rig->transform().position(), rig->vehicleTarget[0]->position());
  Run(1.0f);
  EXPECT_NEAR(glm::distance(rig->transform().position(), rig->vehicleTarget[0]->position()), d1, 1e-3f);
}

TEST_F(CameraRigTest, OpeningTheGarageInTheFirstThreeSecondsCancelsTheFirstStepAndTheTourResumesAtFrontPointOne) {
  Run(1.0f);
  rig->MoveTowardsVehicle();
  Run(4.0f);
  EXPECT_EQ(rig->camera, "GARAGE");
  rig->MoveTowardsMainScreen();
  EXPECT_EQ(NextLegs(3), (Legs{"Front1", "Front2", "Top0"}));
}

struct ResumeCase {
  const char* name;
  int legsFlown;  // legs finished before the garage opens (the next one is in flight)
  Legs resumed;
};

class CameraRigResumeTest : public CameraRigTest, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(CameraRigResumeTest, LeavingTheGarageResumesTheTourWithTheStepThatWasDue) {
  const ResumeCase& c = GetParam();
  Frames(179);  // the frame before the first tour step
  NextLegs(c.legsFlown);
  Run(0.5f * kPanning);  // half way through the next leg
  rig->MoveTowardsVehicle();
  Run(3.0f);
  rig->MoveTowardsMainScreen();
  EXPECT_EQ(rig->camera, "MAINMENU");
  EXPECT_FALSE(rig->rotate);
  EXPECT_FALSE(controller->enabled());
  EXPECT_FALSE(pinch->enabled());
  EXPECT_EQ(NextLegs(static_cast<int>(c.resumed.size())), c.resumed);
}

INSTANTIATE_TEST_SUITE_P(TourPositions, CameraRigResumeTest,
                         ::testing::Values(
                             // Flying to front 1: the front path goes on with point 2.
                             ResumeCase{"FrontPath", 0, {"Front2", "Top0"}},
                             // Flying to the last front point: the top path from its first point.
                             ResumeCase{"LastFrontPoint", 1, {"Top0", "Top1"}},
                             // Flying to the last top point: the back path from its first point.
                             ResumeCase{"LastTopPoint", 3, {"Back0", "Back1", "Front0"}},
                             // Flying to back 0: the back path continues with its next point.
                             ResumeCase{"BackPath", 4, {"Back1", "Front0", "Front1"}},
                             // Flying to the last back point: the front path starts again from point 0.
                             ResumeCase{"LastBackPoint", 5, {"Front0", "Front1"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraRigTest, LeavingBeforeGarageSettingCancelsItButStillResetsTheZoom) {
  Frames(179);  // the frame before the first tour step
  rig->MoveTowardsVehicle();
  view->fieldOfView = 40.0f;
  Run(0.2f);
  rig->MoveTowardsMainScreen();
  Run(2.0f);
  EXPECT_EQ(rig->camera, "MAINMENU");
  EXPECT_FALSE(rig->rotate);
  EXPECT_FALSE(pinch->enabled());
  EXPECT_FALSE(controller->enabled());
  EXPECT_EQ(view->fieldOfView, 60.0f);
}

TEST_F(CameraRigTest, ChoosingAnotherVehicleInTheGarageCutsAgainWhileTheOrbitGoesOn) {
  game::PreferenceManager::SetVehicleSelected(1);
  rig->MoveTowardsVehicle();
  Run(1.0f);
  ASSERT_EQ(rig->camera, "GARAGE");
  const int enablesBefore = restarts->enables;
  game::PreferenceManager::SetVehicleSelected(3);
  rig->MoveTowardsVehicle();
  EXPECT_EQ(rig->transform().position(), rig->garageCameraPosition->position());
  EXPECT_EQ(Pivot()->transform().position(), rig->vehicleTarget[2]->position());
  EXPECT_EQ(restarts->enables, enablesBefore + 1);
  EXPECT_TRUE(rig->rotate) << "the orbit does not stop meanwhile";
  EXPECT_EQ(rig->camera, "GARAGE");
  const float d = glm::distance(rig->transform().position(), rig->vehicleTarget[2]->position());
  Frames(5);
  EXPECT_NE(rig->transform().position(), rig->garageCameraPosition->position()) << "it turns at once";
  EXPECT_NEAR(glm::distance(rig->transform().position(), rig->vehicleTarget[2]->position()), d, 1e-3f);
  rig->StopRotatingAroundTarget();
  Run(kToGarage + 0.05f);
  EXPECT_TRUE(rig->rotate) << "garage mode is entered again after the delay";
}

TEST_F(CameraRigTest, ZoomedInToTwentyTheReturnTakesEightyOneHalfDegreeStepsAndEndsAtSixty) {
  rig->MoveTowardsVehicle();
  Run(1.0f);
  view->fieldOfView = 20.0f;
  rig->MoveTowardsMainScreen();
  // The first step runs at once, then one a frame.
  std::vector<float> seen{view->fieldOfView};
  for (int i = 0; i < 90; ++i) {
    Frames(1);
    seen.push_back(view->fieldOfView);
  }
  for (size_t k = 0; k < 81; ++k) EXPECT_FLOAT_EQ(seen[k], 20.5f + 0.5f * static_cast<float>(k)) << k;
  for (size_t k = 81; k < seen.size(); ++k) EXPECT_EQ(seen[k], 60.0f) << k;
}

TEST_F(CameraRigTest, AFieldOfViewOfSixtyOrMoreIsSetToSixtyAtOnce) {
  for (float start : {60.0f, 75.0f}) {
    SCOPED_TRACE(start);
    view->fieldOfView = start;
    rig->MoveTowardsMainScreen();
    EXPECT_EQ(view->fieldOfView, 60.0f);
  }
}

TEST_F(CameraRigTest, AZoomResetStillRunningWhenTheGarageOpensAgainKeepsSteppingToSixty) {
  rig->MoveTowardsVehicle();
  Run(1.0f);
  view->fieldOfView = 20.0f;
  rig->MoveTowardsMainScreen();
  Frames(10);
  rig->MoveTowardsVehicle();
  Run(1.0f);
  EXPECT_GT(view->fieldOfView, 40.0f);
  Run(1.0f);
  EXPECT_EQ(view->fieldOfView, 60.0f);
}

TEST_F(CameraRigTest, AStoredVehicleOutsideOneToFiveMeansVehicleOne) {
  game::PreferenceManager::SetVehicleSelected(9);
  rig->MoveTowardsVehicle();
  EXPECT_EQ(Pivot()->transform().position(), rig->vehicleTarget[0]->position());
  Run(1.0f);
  EXPECT_TRUE(rig->rotate);
}

}  // namespace
