// The autopilot: routes built from straights and arcs, followed in the real physics by the
// five cars through their pedals and wheel, and the behaviour on a car in a running engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/Autopilot.h"
#include "engine/vehicle/RaycastCar.h"
#include "engine/vehicle/RouteFollower.h"
#include "engine/vehicle/VehicleController.h"

#include "EngineTestFixture.h"
#include "VehicleTestRig.h"

namespace engine::test {

namespace {

// Drive forwards past a bay, back into it turning 90 degrees, then pull forwards a little:
// the reversal and the tight arcs of a parking manoeuvre.
DriveRoute ParkingRoute(const VehicleTuning& tuning) {
  return DriveRouteBuilder({0.0f, 0.0f, 0.0f}, RearAxleCenter(tuning).z)
      .Leg(false)
      .Straight(8.0f)
      .Arc(6.5f, -90.0f)
      .Straight(4.0f)
      .Leg(true)
      .Straight(3.0f)
      .Arc(5.5f, 90.0f)
      .Straight(5.0f)
      .Leg(false)
      .Straight(2.5f)
      .Build();
}

// Legs that begin and end on a full lock: backing out on an arc, on forwards with the wheel
// turned the other way, then straight back. Each gear change is made standing on the arc.
DriveRoute ShuffleRoute(const VehicleTuning& tuning) {
  return DriveRouteBuilder({0.0f, 0.0f, 0.0f}, RearAxleCenter(tuning).z)
      .Leg(false)
      .Straight(6.0f)
      .Leg(true)
      .Arc(6.5f, 40.0f)
      .Leg(false)
      .Arc(6.5f, 35.0f)
      .Leg(true)
      .Straight(2.5f)
      .Build();
}

struct Drive {
  bool arrived = false;
  float seconds = 0.0f;
  float endError = 0.0f, yawError = 0.0f, worstTrack = 0.0f, rmsTrack = 0.0f;
  // How far the car rolled on a leg (after the first) while its wheel was still further than
  // a tenth of full lock from what the follower asked, at worst (m).
  float rolledBeforeTheWheel = 0.0f;
  bool reversedOnReverseLeg = true;
  uint64_t hash = 0;
};

Drive Follow(const CarSpec& recipe, const DriveRoute& route, const AutopilotSettings& settings = {}) {
  const VehicleTuning tuning = TuningFor(recipe);
  CarRig rig(recipe);
  rig.Settle();
  RouteFollower follower(route, tuning, settings);
  Drive d;
  double squares = 0.0;
  int samples = 0;
  int leg = 0;
  bool wheelThere = true;
  glm::vec3 legStart = rig.Position();
  while (!follower.arrived() && d.seconds < 90.0f) {
    const glm::vec3 p = rig.Position();
    const CarPose pose{{p.x, p.z}, glm::degrees(rig.Yaw()), rig.car->forwardSpeed(), rig.car->drivetrain().gear(),
                       true,       rig.car->applied().steer};
    const VehicleInputs asked = follower.Step(pose, 1.0f / 60.0f);
    if (follower.leg() != leg) {
      leg = follower.leg();
      wheelThere = false;
      legStart = p;
    }
    if (!wheelThere) {
      wheelThere = std::fabs(rig.car->applied().steer - asked.steer) < 0.1f;
      d.rolledBeforeTheWheel = std::max(d.rolledBeforeTheWheel, glm::distance(p, legStart));
    }
    rig.car->SetInputs(asked);
    rig.Steps(2);
    d.seconds += 1.0f / 60.0f;
    squares += double(follower.crossTrackError()) * follower.crossTrackError();
    ++samples;
    const bool reverseLeg = route.legs[static_cast<size_t>(follower.leg())].reverse;
    if (reverseLeg && rig.car->forwardSpeed() > 0.05f) d.reversedOnReverseLeg = false;
    if (!reverseLeg && rig.car->forwardSpeed() < -0.05f) d.reversedOnReverseLeg = false;
  }
  rig.Seconds(2.0f);  // and it stays there
  const DrivePose& end = *route.EndPose();
  const glm::vec3 p = rig.Position();
  d.arrived = follower.arrived();
  d.endError = std::hypot(p.x - end.x, p.z - end.z);
  d.yawError = std::fabs(std::remainder(glm::degrees(rig.Yaw()) - end.yaw, 360.0f));
  d.worstTrack = follower.worstCrossTrackError();
  d.rmsTrack = static_cast<float>(std::sqrt(squares / std::max(1, samples)));
  d.hash = rig.world.StateHash();
  return d;
}

class AutopilotEveryCar : public ::testing::TestWithParam<CarSpec> {};

TEST_P(AutopilotEveryCar, ParksAlongARouteWithAReversalAndStopsOverTheEndPose) {
  const Drive d = Follow(GetParam(), ParkingRoute(TuningFor(GetParam())));
  EXPECT_TRUE(d.arrived);
  EXPECT_LT(d.seconds, 45.0f);
  EXPECT_LT(d.endError, 0.10f) << "m from the end pose";
  EXPECT_LT(d.yawError, 2.0f) << "degrees";
  EXPECT_LT(d.worstTrack, 0.15f) << "m off the path at worst";
  EXPECT_LT(d.rmsTrack, 0.05f) << "m off the path, root mean square";
  EXPECT_TRUE(d.reversedOnReverseLeg) << "moved against a leg's direction";
}

TEST_P(AutopilotEveryCar, TurnsTheWheelStandingAndFollowsLegsThatBeginOnAFullLock) {
  const Drive d = Follow(GetParam(), ShuffleRoute(TuningFor(GetParam())));
  EXPECT_TRUE(d.arrived);
  EXPECT_LT(d.endError, 0.10f) << "m from the end pose";
  EXPECT_LT(d.yawError, 2.0f) << "degrees";
  EXPECT_LT(d.rolledBeforeTheWheel, 0.01f) << "m driven before the wheel was turned";
  EXPECT_LT(d.worstTrack, 0.05f) << "m off the path at worst";
  EXPECT_TRUE(d.reversedOnReverseLeg) << "moved against a leg's direction";

  // A follower that does not wait (any steer will do) moves off with the wheel on the wrong lock.
  AutopilotSettings hasty;
  hasty.steerTolerance = 2.0f;
  EXPECT_GT(Follow(GetParam(), ShuffleRoute(TuningFor(GetParam())), hasty).rolledBeforeTheWheel, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Roster, AutopilotEveryCar, ::testing::ValuesIn(kCars),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Autopilot, TheSameRouteDrivesTheSameBitForBit) {
  const DriveRoute route = ParkingRoute(TuningFor(kCars[3]));
  EXPECT_EQ(Follow(kCars[3], route).hash, Follow(kCars[3], route).hash);
}

TEST(Autopilot, RouteArcsEndWhereTheGeometrySays) {
  // Rear axle 1.4 m behind the centre; 10 m forwards then a right quarter circle of 6 m,
  // then backing up on a left-hand swing of the nose.
  const DriveRoute route = DriveRouteBuilder({0.0f, 0.0f, 0.0f}, 1.4f)
                               .Leg(false)
                               .Straight(10.0f)
                               .Arc(6.0f, -90.0f)
                               .Leg(true)
                               .Arc(6.0f, 90.0f)
                               .Build();
  ASSERT_EQ(route.legs.size(), 2u);
  const DrivePose a = route.legs[0].poses.back();
  // The rear axle starts at (0, 1.4) and ends at (6, -14.6) facing +X; the centre is 1.4 m
  // ahead of it.
  EXPECT_NEAR(a.x, 6.0f + 1.4f, 1e-3f);
  EXPECT_NEAR(a.z, -14.6f, 1e-3f);
  EXPECT_NEAR(a.yaw, -90.0f, 1e-3f);
  const DrivePose b = route.legs[1].poses.back();
  // Backing with the yaw swinging back to 0 retraces the arc: the axle returns to (0, -8.6).
  EXPECT_NEAR(b.x, 0.0f, 1e-3f);
  EXPECT_NEAR(b.z, -8.6f - 1.4f, 1e-3f);
  EXPECT_NEAR(b.yaw, 0.0f, 1e-3f);
  for (const DriveLeg& leg : route.legs)
    for (size_t i = 1; i < leg.poses.size(); ++i)
      EXPECT_LE(std::hypot(leg.poses[i].x - leg.poses[i - 1].x, leg.poses[i].z - leg.poses[i - 1].z), 0.25f);
}

TEST(Autopilot, AnEmptyRouteHasArrivedAndAsksForNothing) {
  RouteFollower follower(DriveRoute{}, DefaultVehicleTuning());
  EXPECT_TRUE(follower.arrived());
  EXPECT_TRUE(follower.Step({}, 1.0f / 60.0f).IsIdle());
}

class AutopilotInTheEngine : public EngineTest {};

TEST_F(AutopilotInTheEngine, DrivesTheControllersCarAndOverridesTheKeyboard) {
  Frame();
  CreateGround();
  VehicleController* controller = CreateCar(kCars[0], {3.0f, 0.0f, 2.0f}, 30.0f);
  GameObject* car = controller->gameObject();
  Autopilot* autopilot = car->AddComponent<Autopilot>();
  Frames(30);

  const DriveRoute route = DriveRouteBuilder({3.0f, 2.0f, 30.0f}, RearAxleCenter(controller->tuning).z)
                               .Leg(false)
                               .Straight(5.0f)
                               .Arc(7.0f, 45.0f)
                               .Leg(true)
                               .Straight(4.0f)
                               .Build();
  ASSERT_EQ(controller->engineState(), EngineState::Off);
  autopilot->Drive(route);
  EXPECT_EQ(controller->engineState(), EngineState::Starting) << "a stopped engine is started first";
  Input::Service().KeyChange(Key::S, true);  // the player's keys do nothing while it drives
  Input::Service().KeyChange(Key::D, true);
  bool reversed = false;
  int frames = 0;
  for (; frames < 60 * 60 && !autopilot->arrived(); ++frames) {
    Frame();
    reversed = reversed || controller->reversing();
  }
  EXPECT_TRUE(autopilot->arrived());
  EXPECT_TRUE(reversed);
  const DrivePose& end = *route.EndPose();
  Frames(120);
  const glm::vec3 p = car->transform().position();
  EXPECT_LT(std::hypot(p.x - end.x, p.z - end.z), 0.10f);
  EXPECT_NEAR(std::remainder(car->transform().eulerAngles().y - end.yaw, 360.0f), 0.0f, 2.0f);

  autopilot->Disengage();
  Frames(120);
  EXPECT_LT(controller->speedKmh(), -1.0f) << "disengaged, the held S key drives again";
}

}  // namespace
}  // namespace engine::test
