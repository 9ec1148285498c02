// The curve a car drives between the route's poses: straight, one arc, straight, for the rear
// axle; the centre runs half a wheelbase ahead.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "CourseTestFixtures.h"
#include "content/levels/CourseError.h"
#include "content/levels/RouteCurve.h"

namespace {

using content::CourseRoute;
using content::Pose;
using content::RouteCurve;
using content::RouteDirection;

CourseRoute Route(std::initializer_list<content::RouteLeg> legs) { return CourseRoute{legs}; }

TEST(RouteCurve, AStraightLegMovesTheCarAlongItsYaw) {
  const RouteCurve c = RouteCurve::Build(Route({{RouteDirection::Forward, {{0, 0, 0}, {0, -10, 0}}}}), 1.5);
  EXPECT_NEAR(c.Length(), 10.0, 1e-9);
  const auto at = c.At(4.0);
  EXPECT_NEAR(at.centre.x, 0.0, 1e-9);
  EXPECT_NEAR(at.centre.z, -4.0, 1e-9);
  EXPECT_NEAR(at.rearAxle.z, -2.5, 1e-9);  // 1.5 m behind the centre, facing -z
  EXPECT_EQ(at.curvature, 0.0);
}

TEST(RouteCurve, ACornerIsTheWidestArcThePosesAllow) {
  // Heading lines meet at (0, -14): 14 m from the first pose, 10 m to the second, so a 10 m
  // radius arc after 4 m of straight.
  const RouteCurve c = RouteCurve::Build(Route({{RouteDirection::Forward, {{0, 0, 0}, {-10, -14, 90}}}}), 0.0);
  ASSERT_EQ(c.Pieces().size(), 2u);
  EXPECT_NEAR(c.Pieces()[0].length, 4.0, 1e-9);
  EXPECT_NEAR(c.Pieces()[1].curvature, 0.1, 1e-9);  // turning the yaw up: a left turn
  EXPECT_NEAR(c.Length(), 4.0 + 10.0 * std::numbers::pi / 2, 1e-9);
  const auto mid = c.At(4.0 + 10.0 * std::numbers::pi / 4);
  EXPECT_NEAR(mid.centre.x, -10.0 + 10.0 * std::cos(std::numbers::pi / 4), 1e-9);
  EXPECT_NEAR(mid.centre.z, -4.0 - 10.0 * std::sin(std::numbers::pi / 4), 1e-9);
  EXPECT_NEAR(mid.centre.yaw, 45.0, 1e-9);
  const auto end = c.At(c.Length());
  EXPECT_NEAR(end.centre.x, -10.0, 1e-9);
  EXPECT_NEAR(end.centre.z, -14.0, 1e-9);
}

TEST(RouteCurve, ReverseLegsBackTheCarUpAndTheLaterLegOwnsTheGearChange) {
  const RouteCurve c = RouteCurve::Build(
      Route({{RouteDirection::Forward, {{0, 0, 0}, {0, -5, 0}}}, {RouteDirection::Reverse, {{0, -5, 0}, {0, 5, 0}}}}),
      1.0);
  EXPECT_NEAR(c.Length(), 15.0, 1e-9);
  EXPECT_EQ(c.LegCount(), 2);
  EXPECT_NEAR(c.LegEnd(0), 5.0, 1e-9);
  EXPECT_EQ(c.At(5.0).direction, RouteDirection::Reverse);
  EXPECT_EQ(c.At(5.0).leg, 1);
  const auto back = c.At(7.0);
  EXPECT_NEAR(back.centre.z, -3.0, 1e-9);
  EXPECT_NEAR(back.centre.yaw, 0.0, 1e-9);  // still facing -z while reversing
}

TEST(RouteCurve, ShorterWheelbasesFollowTheirOwnCurveThroughTheSamePoses) {
  const content::Course course = content::LoadCourse(course_test::LevelFile(80));
  for (double offset : {1.25, 1.6}) {
    const RouteCurve c = RouteCurve::Build(course.route, offset);
    // Every pose of the route is on the curve, facing its yaw.
    for (const auto& leg : course.route.legs) {
      for (const Pose& p : leg.poses) {
        const content::Vec2 rear = content::Vec2{p.x, p.z} - content::Forward(p.yaw) * offset;
        const auto at = c.At(c.ClosestS(rear, 0.0, c.Length()));
        EXPECT_NEAR(at.centre.x, p.x, 2e-3);
        EXPECT_NEAR(at.centre.z, p.z, 2e-3);
        EXPECT_NEAR(content::WrapDegrees(at.centre.yaw - p.yaw), 0.0, 0.05);
      }
    }
    // No jumps between pieces: consecutive samples are as far apart as the travel allows.
    auto last = c.At(0.0);
    for (double s = 0.02; s <= c.Length(); s += 0.02) {
      const auto at = c.At(s);
      EXPECT_LE(content::Length(at.rearAxle - last.rearAxle), 0.0201);
      EXPECT_LE(std::abs(content::WrapDegrees(at.centre.yaw - last.centre.yaw)), 0.2);
      last = at;
    }
  }
}

TEST(RouteCurve, PosesThatNoCarCouldJoinAreRefusedNamingThePose) {
  const struct {
    Pose a, b;
    const char* message;
  } cases[] = {
      {{0, 0, 0}, {-10, 5, 90}, "route.legs[0].poses[1]: cannot be reached from the pose before it by one turn"},
      {{0, 0, 0}, {1, -10, 0}, "route.legs[0].poses[1]: same yaw as the pose before it but not in line with it"},
      {{0, 0, 0}, {0, 10, 0}, "route.legs[0].poses[1]: lies behind the pose before it for a forward leg"},
      {{0, 0, 0}, {0, -10, 175}, "route.legs[0].poses[1]: turns more than 170 degrees"},
  };
  for (const auto& c : cases) {
    try {
      RouteCurve::Build(Route({{RouteDirection::Forward, {c.a, c.b}}}), 1.0, "x.json");
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const content::CourseError& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("x.json: ") + c.message), std::string::npos) << e.what();
    }
  }
}

TEST(RouteCurve, ClosestSFindsThePointOnAnArcAndStaysInItsWindow) {
  const RouteCurve c = RouteCurve::Build(Route({{RouteDirection::Forward, {{0, 0, 0}, {-10, -14, 90}}}}), 0.0);
  const double s = 4.0 + 10.0 * std::numbers::pi / 4;
  const auto at = c.At(s);
  // A point 0.5 m outside the arc, off its middle.
  const content::Vec2 outside = at.rearAxle + content::Right(at.centre.yaw) * 0.5;
  EXPECT_NEAR(c.ClosestS(outside, 0.0, c.Length()), s, 1e-6);
  EXPECT_NEAR(c.ClosestS(outside, 0.0, 3.0), 3.0, 1e-9);
}

}  // namespace
