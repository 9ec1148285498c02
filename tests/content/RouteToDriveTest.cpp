// A course's route as the autopilot drives it: poses along each vehicle's own curve, legs and
// gear changes kept, and the route cut before each barrier gate it passes under, where the car
// waits until the arm will be up from its arrival at the arm to its leaving it.
#include <gtest/gtest.h>

#include <cmath>

#include "CourseTestFixtures.h"
#include "content/levels/CourseLoader.h"
#include "content/levels/RouteCurve.h"
#include "content/levels/RouteToDrive.h"

namespace {

using course_test::Pose;

const std::vector<content::VehicleDimensions>& Vehicles() {
  static const auto v = content::LoadVehicleDimensions(course_test::kAssets / "vehicles/dimensions.json");
  return v;
}

// The test lane driven on into the bay, backed out 8 m and driven in again.
nlohmann::json ThereAndBackCourse() {
  nlohmann::json c = course_test::StraightCourse();
  c["route"]["legs"] = {
      {{"direction", "forward"}, {"poses", {Pose(0, 20, 0), Pose(0, -10, 0)}}},
      {{"direction", "reverse"}, {"poses", {Pose(0, -10, 0), Pose(0, -2, 0)}}},
      {{"direction", "forward"}, {"poses", {Pose(0, -2, 0), Pose(0, -10, 0)}}},
  };
  return c;
}

// A gate over the lane at z = 4: its post at the lane's left, the arm across it.
nlohmann::json WithGate(nlohmann::json c, double z, double up) {
  c["obstacles"].push_back({{"type", "barrier_gate"},
                            {"x", -2.3},
                            {"z", z},
                            {"yaw", 0.0},
                            {"armLength", 4.6},
                            {"timing", {{"period", 12.0}, {"phase", 0.0}, {"up", up}, {"move", 1.0}}}});
  return c;
}

float Gap(const engine::DrivePose& a, const engine::DrivePose& b) { return std::hypot(a.x - b.x, a.z - b.z); }

TEST(RouteToDrive, OneStageFollowsEveryLegOfTheVehiclesCurveInShortSteps) {
  const content::Course course = content::ParseCourse(ThereAndBackCourse(), "test.json");
  for (const content::VehicleDimensions& v : Vehicles()) {
    const content::CourseDrive drive = content::RouteToDrive(course, v);
    ASSERT_EQ(drive.stages.size(), 1u) << v.name;
    const engine::DriveRoute& route = drive.stages[0].route;
    ASSERT_EQ(route.legs.size(), 3u);
    EXPECT_FALSE(route.legs[0].reverse);
    EXPECT_TRUE(route.legs[1].reverse);
    EXPECT_FALSE(route.legs[2].reverse);
    EXPECT_TRUE(drive.stages[0].waitFor.empty());
    EXPECT_NEAR(drive.length, 30.0 + 8.0 + 8.0, 1e-6);
    // Starts on the start; each leg ends where the next begins; the last pose is the route's end.
    EXPECT_LT(Gap(route.legs[0].poses.front(), {0.0f, 20.0f, 0.0f}), 1e-4f);
    for (size_t leg = 0; leg + 1 < route.legs.size(); ++leg)
      EXPECT_LT(Gap(route.legs[leg].poses.back(), route.legs[leg + 1].poses.front()), 1e-3f) << "leg " << leg;
    EXPECT_LT(Gap(route.legs[2].poses.back(), {0.0f, -10.0f, 0.0f}), 1e-3f);
    for (const engine::DriveLeg& leg : route.legs)
      for (size_t i = 1; i < leg.poses.size(); ++i) ASSERT_LE(Gap(leg.poses[i - 1], leg.poses[i]), 0.2f + 1e-4f);
  }
}

TEST(RouteToDrive, AGateOverTheRouteCutsItBeforeTheArmAndTheCarWaitsThereForThatGateOnly) {
  const content::Course course = content::ParseCourse(WithGate(ThereAndBackCourse(), 4.0, 5.0), "test.json");
  const content::CourseReport report = course_test::Validator().Validate(course);
  ASSERT_TRUE(report.Passed()) << report.Text();
  const int gate = static_cast<int>(course.obstacles.size()) - 1;
  for (const content::VehicleDimensions& v : Vehicles()) {
    const content::GateCrossing* mine = nullptr;
    for (const auto& c : report.crossings)
      if (c.vehicle == v.number) mine = &c;
    ASSERT_NE(mine, nullptr) << v.name;
    const content::CourseDrive drive = content::RouteToDrive(course, v, report.crossings);
    ASSERT_EQ(drive.stages.size(), 2u) << v.name;
    const content::CourseDriveStage &before = drive.stages[0], &after = drive.stages[1];
    EXPECT_TRUE(before.waitFor.empty());
    ASSERT_EQ(after.waitFor.size(), 1u);
    EXPECT_EQ(after.waitFor[0].obstacle, gate);
    EXPECT_NEAR(after.fromS, mine->sBegin - 3.0, 1e-9);
    EXPECT_DOUBLE_EQ(after.waitFor[0].bandS, mine->sBegin);
    EXPECT_DOUBLE_EQ(after.waitFor[0].clearS, mine->sEnd);
    EXPECT_DOUBLE_EQ(before.toS, after.fromS);
    // The cut is inside the first leg: one forward leg, then the rest of the route from there.
    ASSERT_EQ(before.route.legs.size(), 1u);
    ASSERT_EQ(after.route.legs.size(), 3u);
    EXPECT_LT(Gap(before.route.legs[0].poses.back(), after.route.legs[0].poses.front()), 1e-4f);
  }
  // Another vehicle's crossing is no reason to wait.
  std::vector<content::GateCrossing> sedanOnly;
  for (const auto& c : report.crossings)
    if (c.vehicle == 2) sedanOnly.push_back(c);
  EXPECT_EQ(content::RouteToDrive(course, Vehicles()[0], sedanOnly).stages.size(), 1u);
}

TEST(RouteToDrive, ACrossingJustAfterAGearChangeWaitsAtTheChangeAndCloseCrossingsShareAWait) {
  const content::Course course = content::ParseCourse(ThereAndBackCourse(), "test.json");
  const content::VehicleDimensions& v = Vehicles()[0];
  const content::RouteCurve curve = content::RouteCurve::Build(course.route, v.RearAxleOffset());
  const double change = curve.LegStart(1);
  std::vector<content::GateCrossing> crossings = {
      {0, v.number, change + 1.0, change + 3.0, 1.0},  // backing out: 1 m after the gear change
      {1, v.number, change + 4.0, change + 6.0, 1.0},  // the next one before the first is cleared
  };
  const content::CourseDrive drive = content::RouteToDrive(course, v, crossings);
  ASSERT_EQ(drive.stages.size(), 2u);
  EXPECT_DOUBLE_EQ(drive.stages[1].fromS, change);
  ASSERT_EQ(drive.stages[1].waitFor.size(), 2u);
  EXPECT_EQ(drive.stages[1].waitFor[1].obstacle, 1);
  EXPECT_TRUE(drive.stages[1].reverse);
  // The first stage ends with the whole first leg; the second starts backing up.
  ASSERT_EQ(drive.stages[0].route.legs.size(), 1u);
  EXPECT_TRUE(drive.stages[1].route.legs.front().reverse);
}

TEST(RouteToDrive, ArmClockCountsToTheNextFullLiftAndToTheFallThatEndsIt) {
  // Cycle of 12 s: rising 0..1, up 1..6, falling 6..7, down 7..12.
  const content::GateWait gate{0, 10.0, 16.0, {12.0, 0.0, 5.0, 1.0}};
  struct Case {
    double clip, untilUp, untilFalling;
  };
  for (const Case& c : {Case{0.0, 1.0, 6.0}, Case{0.5, 0.5, 5.5}, Case{1.0, 0.0, 5.0}, Case{5.5, 0.0, 0.5},
                        Case{6.5, 6.5, 11.5}, Case{11.0, 2.0, 7.0}, Case{24.25, 0.75, 5.75}}) {
    EXPECT_NEAR(gate.UntilUp(c.clip), c.untilUp, 1e-9) << c.clip;
    EXPECT_NEAR(gate.UntilFalling(c.clip), c.untilFalling, 1e-9) << c.clip;
  }
}

TEST(RouteToDrive, ACarSetsOffOnlyWhenItReachesTheArmFullyUpAndIsThroughBeforeItFalls) {
  // Cycle of 12 s: rising 0..1, up 1..7, falling 7..8, down 8..12. The band is 3 m ahead, clear 9 m on.
  content::CourseDriveStage stage;
  stage.fromS = 7.0;
  stage.waitFor = {{0, 10.0, 16.0, {12.0, 0.0, 6.0, 1.0}}};
  const content::SetOff quick = stage.Quick(), slow = stage.Slow();
  ASSERT_LT(quick.Seconds(3.0), slow.Seconds(3.0));
  // Going as the quick car would meet the arm just fully up is allowed...
  EXPECT_TRUE(stage.MayGo({1.0 - quick.Seconds(3.0) + 0.01}));
  // ...earlier it would meet the arm still rising; later in the up time the slow car would
  // still be under it when it falls; and while the arm is down there is no going at all.
  EXPECT_FALSE(stage.MayGo({1.0 - quick.Seconds(3.0) - 0.2}));
  EXPECT_FALSE(stage.MayGo({7.0 - slow.Seconds(9.0)}));
  EXPECT_FALSE(stage.MayGo({8.5}));
  // Every gate of a shared wait must agree.
  stage.waitFor.push_back({1, 12.0, 15.0, {12.0, 0.0, 6.0, 1.0}});
  EXPECT_TRUE(stage.MayGo({1.0, 1.0}));
  EXPECT_FALSE(stage.MayGo({1.0, 3.0}));
}

}  // namespace
