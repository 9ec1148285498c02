// A car driven in the real physics: pace, braking, holding still, reverse, turning, top speed,
// smoothness over ground seams, determinism. Runs the five roster cars where it matters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_inverse.hpp>

#include "VehicleTestRig.h"

namespace engine::test {
namespace {

constexpr float kKmh = 1.0f / 3.6f;

// Holds a speed with the pedals (a driver's foot), steering as asked.
VehicleInputs Cruise(const RaycastCar& car, float kmh, float steer) {
  VehicleInputs in;
  in.steer = steer;
  // The pedal is proportional to the error, 0.3 per km/h, and full from about 3.3 km/h off. With 8
  // km/h wanted, a car at 6 gets throttle 0.6 and a car at 9 gets brake 0.3; the two pedals are
  // never pressed together.
  const float error = kmh - car.speedKmh();
  if (error > 0.0f)
    in.throttle = std::min(1.0f, error * 0.3f);
  else
    in.brake = std::min(1.0f, -error * 0.3f);
  return in;
}

// Least-squares circle through points of the ground plane (x, z): returns the radius.
float FitCircleRadius(const std::vector<glm::vec2>& points) {
  // Sums of squares and their inverse are kept in double, as nearly equal large terms cancel here.
  // The points must not all lie on one line, or the matrix has no inverse.
  glm::dmat3 a(0.0);
  glm::dvec3 b(0.0);
  for (const glm::vec2& p : points) {
    const glm::dvec3 row(p.x, p.y, 1.0);
    const double rhs = -(double(p.x) * p.x + double(p.y) * p.y);
    a += glm::outerProduct(row, row);
    b += row * rhs;
  }
  // Solves the normal equations for D, E and F; the centre is (-D/2, -E/2). A unit circle around
  // (1, 0) gives D = -2, E = 0, F = 0, so the radius is sqrt(1 + 0 - 0) = 1.
  const glm::dvec3 c = glm::inverse(a) * b;  // x^2 + y^2 + D x + E y + F = 0
  const double cx = -c.x / 2.0, cy = -c.y / 2.0;
  return static_cast<float>(std::sqrt(cx * cx + cy * cy - c.z));
}

// Height is left out, so movement on the springs does not count as distance.
float Horizontal(const glm::vec3& d) { return std::sqrt(d.x * d.x + d.z * d.z); }

class EveryCar : public ::testing::TestWithParam<CarSpec> {};

TEST_P(EveryCar, ReachesTwentyKmhBrisklyAndBrakesToAStopInAShortStraightLine) {
  CarRig rig(GetParam());
  rig.Settle();
  rig.car->SetInputs(Throttle(1.0f));
  int steps = 0;
  // The step limit ends the loop for a car that never reaches the speed.
  while (rig.car->speedKmh() < 20.0f && steps < 1200) {
    rig.Steps(1);
    ++steps;
  }
  const float seconds = steps * rig.Dt();
  EXPECT_GT(seconds, 1.0f) << "too abrupt to place the car precisely";
  EXPECT_LT(seconds, 2.5f);

  const glm::vec3 start = rig.Position();
  const float yaw = rig.Yaw();
  rig.car->SetInputs(Brake(1.0f));
  steps = 0;
  // Stops at the standstill because a brake held longer would select reverse and move the car away
  // again.
  while (rig.car->forwardSpeed() > 0.01f && steps < 600) {
    rig.Steps(1);
    ++steps;
  }
  const glm::vec3 stop = rig.Position();
  // From 20 km/h (5.56 m/s), stopping in 3.5 m means a mean deceleration of about 4.4 m/s², and in
  // 1.5 m about 10.3 m/s².
  EXPECT_LT(Horizontal(stop - start), 3.5f);
  EXPECT_GT(Horizontal(stop - start), 1.5f) << "brakes that lock at once";
  // The rig starts the car facing -Z, so x is the sideways direction.
  EXPECT_LT(std::fabs(stop.x - start.x), 0.05f) << "pulled aside while braking";
  EXPECT_LT(std::fabs(rig.Yaw() - yaw), glm::radians(1.0f));
}

TEST_P(EveryCar, TurnsNoWiderThanTheCoursesAllowAndWithoutSlidingAtParkingPace) {
  const VehicleTuning tuning = TuningFor(GetParam());
  CarRig rig(GetParam());
  rig.Settle();
  // The car gathers speed and settles into its circle first; points from that approach would spoil
  // the fit. The inputs are set anew before each step because Cruise depends on the current speed.
  for (int i = 0; i < 480; ++i) {
    rig.car->SetInputs(Cruise(*rig.car, 8.0f, -1.0f));
    rig.Steps(1);
  }
  std::vector<glm::vec2> points;
  float worstSlip = 0.0f;
  for (int i = 0; i < 1440; ++i) {
    rig.car->SetInputs(Cruise(*rig.car, 8.0f, -1.0f));
    rig.Steps(1);
    const glm::vec3 axle = rig.car->RearAxlePosition();
    points.emplace_back(axle.x, axle.z);
    // The rear axle of a car that does not slide moves straight along its heading.
    const glm::vec3 right = rig.Rotation() * glm::vec3(1, 0, 0);
    const glm::vec3 w = rig.world.GetAngularVelocity(rig.body);
    const glm::vec3 com = rig.world.GetPosition(rig.body) + rig.Rotation() * rig.world.GetCenterOfMass(rig.body);
    // Velocity of a point on a rigid body: that of the centre of mass plus w x r, with r in world
    // space from the centre of mass to the axle. Its part along the car's right is the sideways
    // slip.
    const glm::vec3 v = rig.Velocity() + glm::cross(w, axle - com);
    worstSlip = std::max(worstSlip, std::fabs(glm::dot(v, right)));
  }
  const float radius = FitCircleRadius(points);
  EXPECT_LE(radius, 6.5f);
  // Compares the driven circle with the one the tuning's geometry gives: for 5 m, the fit must lie
  // between 4.75 and 5.25 m.
  EXPECT_NEAR(radius, MinTurningRadius(tuning), 0.05f * MinTurningRadius(tuning));
  EXPECT_LT(worstSlip, 0.05f) << "m/s sideways at the rear axle";
}

TEST_P(EveryCar, KeepsToItsTopSpeed) {
  const VehicleTuning tuning = TuningFor(GetParam());
  CarRig rig(GetParam());
  rig.Settle();
  rig.Drive(Throttle(1.0f), 30.0f);
  EXPECT_LT(rig.car->speedKmh(), tuning.maxSpeedKmh + 0.5f);
  EXPECT_GT(rig.car->speedKmh(), tuning.maxSpeedKmh - 3.0f);
  EXPECT_LT(Horizontal(glm::vec3(rig.Position().x, 0, 0)), 1.0f) << "wandered off a straight line";
}

TEST_P(EveryCar, StandsStillOnTheFlatAndOnATenPercentSlope) {
  struct Case {
    float slope, yaw;
  };
  // The ground rises towards -Z, so yaw 0 faces uphill, 180 downhill and 90 stands across the
  // slope. Ten percent is about 5.7 degrees.
  for (const Case c : {Case{0.0f, 0.0f}, Case{10.0f, 0.0f}, Case{10.0f, 180.0f}, Case{10.0f, 90.0f}}) {
    SCOPED_TRACE(testing::Message() << "slope " << c.slope << "% yaw " << c.yaw);
    CarRig rig(TuningFor(GetParam()), GetParam(), c.slope, c.yaw);
    // Roll a little, brake to a stop, let go: the car must stay where it stopped.
    rig.Drive(Throttle(0.3f), 1.0f);
    rig.Drive(Brake(1.0f), 0.15f);
    while (std::fabs(rig.car->forwardSpeed()) > 0.02f) rig.Steps(1);
    rig.Drive({}, 1.0f);
    // Taken a second after the pedals are released, so the rocking of the stop is not counted. All
    // three checks below measure from this same point, so creep adds up over some 30 seconds.
    const glm::vec3 a = rig.Position();
    rig.Drive({}, 10.0f);
    EXPECT_LT(glm::length(rig.Position() - a), 0.01f) << "after braking";

    rig.Drive({0.0f, 0.0f, 0.0f, true}, 10.0f);
    EXPECT_LT(glm::length(rig.Position() - a), 0.01f) << "with the handbrake";

    // The call is a toggle and the rig starts with the engine running, so one call switches it
    // off. The check is an ASSERT because with a running engine the throttle would simply drive
    // the car away.
    rig.car->drivetrain().KillOrStartEngine();
    ASSERT_EQ(rig.car->drivetrain().engineState(), EngineState::Off);
    rig.Drive(Throttle(1.0f), 10.0f);
    EXPECT_LT(glm::length(rig.Position() - a), 0.01f) << "with the engine off, throttle pressed";
  }
}

// Runs each EveryCar test once per entry of kCars and ends the test's name with the car's, as in
// Roster/EveryCar.KeepsToItsTopSpeed/Sedan. GoogleTest needs these names to be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(Roster, EveryCar, ::testing::ValuesIn(kCars),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VehicleDriving, HoldingTheBrakeAtAStandstillBacksUpAndThrottleDrivesOnAgain) {
  CarRig rig(kCars[1]);
  rig.Settle();
  rig.Drive(Brake(1.0f), 0.1f);
  EXPECT_EQ(rig.car->drivetrain().gear(), 1) << "reverse must wait for a held pedal";
  EXPECT_GT(rig.car->speedKmh(), -0.1f);
  rig.Drive(Brake(1.0f), 4.0f);
  EXPECT_EQ(rig.car->drivetrain().gear(), -1);
  EXPECT_TRUE(rig.car->drivetrain().reversing());
  const float limit = TuningFor(kCars[1]).maxReverseSpeedKmh;
  // Speed is negative in reverse. A limit of 10 km/h would accept anything between -8 and -10.5.
  EXPECT_LT(rig.car->speedKmh(), -0.8f * limit);
  EXPECT_GT(rig.car->speedKmh(), -limit - 0.5f);
  EXPECT_GT(rig.Position().z, 5.0f) << "backed up along +Z";

  // Throttle in reverse brakes first, then, at a standstill, selects drive.
  rig.Drive(Throttle(1.0f), 1.5f);
  EXPECT_EQ(rig.car->drivetrain().gear(), 1);
  rig.Drive(Throttle(1.0f), 1.5f);
  EXPECT_GT(rig.car->speedKmh(), 5.0f);
}

TEST(VehicleDriving, RollsOverSeamsBetweenGroundBoxesWithoutAJolt) {
  CarRig rig(kCars[1]);
  // A road of 0.7 m strips laid edge to edge ahead of the car: a wheel ray lands on a seam
  // every few steps, at every speed.
  BodyDef def = DefaultBodyDef();
  // With half a metre of half height, the strips' tops lie at y = 0, flush with the ground. Their
  // centres run from z = -10 to -149.3, so the road outlasts the drive to -140.
  def.position = {0.0f, -0.5f, -80.0f};
  std::vector<ShapeDef> strips;
  for (int i = 0; i < 200; ++i) strips.push_back(BoxShape({3.0f, 0.5f, 0.35f}, {0.0f, 0.0f, 70.0f - 0.7f * i}));
  rig.world.CreateBody(def, strips);
  rig.Settle();
  float worstPitchRate = 0.0f;
  for (int i = 0; i < 2400 && rig.Position().z > -140.0f; ++i) {
    rig.car->SetInputs(Cruise(*rig.car, 40.0f, 0.0f));
    rig.Steps(1);
    // The first 30 m are left out, since pulling away pitches the car by itself. At 40 km/h the
    // wheels then cross about 16 seams a second.
    if (rig.Position().z < -30.0f)
      worstPitchRate = std::max(worstPitchRate, std::fabs(rig.world.GetAngularVelocity(rig.body).x));
  }
  // Shows that the loop ended by distance and not by its step limit.
  EXPECT_LT(rig.Position().z, -140.0f);
  EXPECT_LT(worstPitchRate, 0.02f) << "rad/s";
}

TEST(VehicleDriving, KeepsDrivingWhenThePhysicsRebuildsTheChassis) {
  CarRig rig(kCars[0]);
  rig.Settle();
  rig.Drive(Throttle(0.5f), 2.0f);
  const float before = rig.car->speedKmh();
  // New shapes make a new Bullet body under the same body id.
  const VehicleTuning tuning = TuningFor(kCars[0]);
  // The box spans y = 0.2 to 1.0 above the car's origin. A car no longer carried by its wheels
  // would sink onto it, to about y = -0.2, which the height check at the end would catch.
  ShapeDef box = BoxShape({0.89f, 0.4f, 1.97f}, {0.0f, 0.6f, 0.0f});
  rig.world.SetShapes(rig.body, {&box, 1});
  rig.world.SetCenterOfMass(rig.body, tuning.centerOfMass);
  rig.Drive(Throttle(0.5f), 1.0f);
  EXPECT_GT(rig.car->speedKmh(), before);
  EXPECT_TRUE(rig.car->wheel(0).grounded && rig.car->wheel(3).grounded);
  EXPECT_NEAR(rig.Position().y, 0.0f, 0.05f);
}

TEST(VehicleDriving, SameInputsGiveTheSameDriveBitForBit) {
  // Each call builds its own world, so nothing carries over from one run to the next. The hashes
  // are compared without tolerance: one differing bit in the hashed state fails the test.
  auto drive = [] {
    CarRig rig(kCars[4]);
    rig.Settle();
    rig.Drive(Throttle(1.0f, 0.3f), 3.0f);
    rig.Drive({0.0f, 0.6f, -1.0f, false}, 1.5f);
    rig.Drive({0.0f, 0.0f, 0.5f, true}, 1.0f);
    rig.Drive(Brake(1.0f, 1.0f), 4.0f);
    return rig.world.StateHash();
  };
  EXPECT_EQ(drive(), drive());
}

}  // namespace
}  // namespace engine::test
