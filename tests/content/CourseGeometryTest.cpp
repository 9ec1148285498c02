// Distances between obstacle outlines and car bodies on the ground, and a gate arm's timing.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "content/levels/ObstacleGeometry.h"
#include "content/levels/PlanGeometry.h"

namespace {

using content::MakeObb;
using content::SignedDistance;
using content::Vec2;

TEST(CourseGeometry, BoxToBoxDistanceCoversFacesCornersAndOverlap) {
  const auto unit = MakeObb({0, 0}, 0.0, 2.0, 2.0);  // -1..1 on both axes
  const struct {
    content::Obb2 other;
    double expected;
  } cases[] = {
      {MakeObb({4, 0}, 0.0, 2.0, 2.0), 2.0},                                              // face to face
      {MakeObb({3, 3}, 0.0, 2.0, 2.0), std::sqrt(2.0)},                                   // corner to corner
      {MakeObb({1 + std::sqrt(2.0) + 0.5, 0}, 45.0, 2.0, 2.0), 0.5},                      // a diamond's tip to a face
      {MakeObb({1.5, 0}, 0.0, 2.0, 2.0), -0.5},                                           // overlapping by half a metre
      {MakeObb({0, 0}, 30.0, 0.5, 6.0), -(0.25 + std::cos(std::numbers::pi / 6) + 0.5)},  // crossing through the middle
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(SignedDistance(unit, c.other), c.expected, 0.05) << c.other.centre.x << ", " << c.other.centre.z;
    EXPECT_NEAR(SignedDistance(c.other, unit), SignedDistance(unit, c.other), 1e-9);
    EXPECT_EQ(content::Overlaps(unit, c.other), c.expected < 0.0);
  }
}

TEST(CourseGeometry, ALongThinBoxAtAnAngleIsSeparatedOnlyAlongItsOwnAxis) {
  // A classic separating-axis case: the face normals of the square do not separate it from a
  // rotated plank, the plank's own normal does.
  const auto square = MakeObb({0, 0}, 0.0, 2.0, 2.0);
  const auto plank = MakeObb({1.9, 1.9}, 45.0, 6.0, 0.2);
  EXPECT_FALSE(content::Overlaps(square, plank));
  EXPECT_NEAR(SignedDistance(square, plank), 1.9 * std::sqrt(2.0) - std::sqrt(2.0) - 0.1, 1e-9);
}

TEST(CourseGeometry, CircleToBoxAndContainment) {
  const auto box = MakeObb({0, 0}, 90.0, 2.0, 4.0);  // turned: 4 m along x, 2 m along z
  EXPECT_NEAR(SignedDistance(box, content::Circle2{{3.0, 0.0}, 0.2}), 0.8, 1e-9);
  EXPECT_NEAR(SignedDistance(box, content::Circle2{{0.0, 2.0}, 0.2}), 0.8, 1e-9);
  EXPECT_NEAR(SignedDistance(box, content::Circle2{{0.0, 0.0}, 0.2}), -1.2, 1e-9);
  EXPECT_TRUE(content::Contains(box, MakeObb({1.5, 0}, 0.0, 0.6, 0.6)));
  EXPECT_FALSE(content::Contains(box, MakeObb({1.8, 0}, 0.0, 0.6, 0.6)));
}

TEST(CourseGeometry, GateArmRisesStaysUpFallsAndStaysDown) {
  const content::GateTiming t{10.0, 2.0, 4.0, 1.0};  // up from 1 to 5 s of its cycle, down 6..10
  const struct {
    double seconds, lift;
    bool up;
  } cases[] = {
      {-2.0, 0.0, false}, {-1.5, 0.5, false}, {-1.0, 1.0, true}, {2.9, 1.0, true}, {3.5, 0.5, false},
      {4.0, 0.0, false},  {7.5, 0.0, false},  {8.5, 0.5, false}, {9.0, 1.0, true},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(content::GateArmLift(t, c.seconds), c.lift, 1e-9) << c.seconds;
    EXPECT_EQ(content::GateArmIsUp(t, c.seconds), c.up) << c.seconds;
  }
  content::Obstacle gate;
  gate.type = content::ObstacleType::BarrierGate;
  gate.yaw = 90.0;  // its right is -z
  gate.armLength = 5.0;
  const auto arm = content::GateArmDownShape(gate);
  EXPECT_NEAR(arm.centre.x, 0.0, 1e-9);
  EXPECT_NEAR(arm.centre.z, -2.5, 1e-9);
}

}  // namespace
