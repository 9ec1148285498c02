#pragma once
// The fixed build of each obstacle type and its outline on the ground. The scene builder and
// the course checks share these numbers, so what the car can hit is what was checked.
//
// - Round types (cone, bollard, tyre_stack) have a fixed radius and height.
// - Box types carry their own size in the course file.
// - A barrier gate is a support post "BarreraSupport" with the arm "BarreraCylinder" hinged on
//   top of it. Down, the arm lies along the gate's own +x axis (Right(yaw)) from the post's
//   centre for `armLength`; up, it stands vertical above the post.
// - A garage is three walls under a roof, `size` [width, height, length] outside, its door the
//   whole inside width on its own -z end (Forward(yaw)). Only the walls can be hit: the roof
//   and the rolled-up door stand above every car.
#include <vector>

#include "content/levels/CourseData.h"
#include "content/levels/PlanGeometry.h"

namespace content {

inline constexpr double kConeRadius = 0.20;
inline constexpr double kConeHeight = 0.75;
inline constexpr double kBollardRadius = 0.15;
inline constexpr double kBollardHeight = 1.00;
inline constexpr double kTyreStackRadius = 0.40;
inline constexpr double kTyreStackHeight = 1.00;
inline constexpr Size3 kGateSupportSize{0.40, 1.10, 0.40};
inline constexpr double kGateArmHeight = 1.00;     // height of the hinge and of the lowered arm
inline constexpr double kGateArmThickness = 0.15;  // the arm's diameter, as seen from above
inline constexpr double kGarageWallThickness = 0.20;
inline constexpr double kGarageMinInside = 2.0;  // across and along, between the walls

// The outline of everything of the obstacle that never moves (for a gate: the support; for a
// garage: its whole footprint, walls and the floor between them).
PlanShape StaticPlanShape(const Obstacle& obstacle);
// What a car can hit of it, one shape per collider: a garage's three walls (left, right,
// back), otherwise its static outline.
std::vector<PlanShape> ColliderPlanShapes(const Obstacle& obstacle);
// A garage's walls: left, right and back, each a box on the ground.
std::vector<Obb2> GarageWalls(const Obstacle& garage);
// The outline of a gate's arm while it is down.
Obb2 GateArmDownShape(const Obstacle& gate);
// Height of the arm's free end above the hinge, as a fraction: 0 down, 1 up.
double GateArmLift(const GateTiming& timing, double seconds);
// The arm is out of the way only while it is fully up; rising and falling it still blocks.
bool GateArmIsUp(const GateTiming& timing, double seconds);

}  // namespace content
