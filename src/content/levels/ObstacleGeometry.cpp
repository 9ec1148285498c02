/*
 * Turns an obstacle's type, position, yaw and size into flat outlines on the ground, and a gate's
 * timing into the state of its arm at a given second. ColliderPlanShapes builds on StaticPlanShape
 * and GarageWalls, splitting only a garage into several shapes. GateArmLift and GateArmIsUp walk
 * the same cycle separately, so a change to its order has to be made in both.
 */
#include "content/levels/ObstacleGeometry.h"

#include <cmath>

namespace content {

PlanShape StaticPlanShape(const Obstacle& o) {
  PlanShape shape;
  const Vec2 centre{o.x, o.z};
  switch (o.type) {
    case ObstacleType::Cone:
      shape.isCircle = true;
      shape.circle = {centre, kConeRadius};
      break;
    case ObstacleType::Bollard:
      shape.isCircle = true;
      shape.circle = {centre, kBollardRadius};
      break;
    case ObstacleType::TyreStack:
      shape.isCircle = true;
      shape.circle = {centre, kTyreStackRadius};
      break;
    case ObstacleType::BarrierGate: shape.box = MakeObb(centre, o.yaw, kGateSupportSize.x, kGateSupportSize.z); break;
    default: shape.box = MakeObb(centre, o.yaw, o.size.x, o.size.z); break;
  }
  return shape;
}

std::vector<Obb2> GarageWalls(const Obstacle& g) {
  const Vec2 centre{g.x, g.z};
  const double t = kGarageWallThickness;
  // Half a wall's thickness comes off, so the outer faces lie on the garage's outline: a width of
  // 3.0 gives 1.4, and the wall covers 1.3 to 1.5.
  const double side = g.size.x * 0.5 - t * 0.5;
  const double back = g.size.z * 0.5 - t * 0.5;
  // The door is the -z end (Forward); the back wall stands at the +z end.
  return {MakeObb(centre - Right(g.yaw) * side, g.yaw, t, g.size.z),
          MakeObb(centre + Right(g.yaw) * side, g.yaw, t, g.size.z),
          MakeObb(centre - Forward(g.yaw) * back, g.yaw, g.size.x - 2.0 * t, t)};
}

std::vector<PlanShape> ColliderPlanShapes(const Obstacle& o) {
  if (o.type != ObstacleType::Garage) return {StaticPlanShape(o)};
  std::vector<PlanShape> out;
  for (const Obb2& wall : GarageWalls(o)) out.push_back({false, {}, wall});
  return out;
}

Obb2 GateArmDownShape(const Obstacle& gate) {
  const Vec2 centre = Vec2{gate.x, gate.z} + Right(gate.yaw) * (gate.armLength * 0.5);
  return MakeObb(centre, gate.yaw, gate.armLength, kGateArmThickness);
}

double GateArmLift(const GateTiming& t, double seconds) {
  if (t.period <= 0.0) return 0.0;
  // The cycle is rise, up, fall, down: with period 10, move 2 and up 3, u = 6 is halfway through
  // the fall and gives 0.5.
  double u = std::fmod(seconds + t.phase, t.period);
  if (u < 0.0) u += t.period;
  if (u < t.move) return u / t.move;
  u -= t.move;
  if (u < t.up) return 1.0;
  u -= t.up;
  if (u < t.move) return 1.0 - u / t.move;
  return 0.0;
}

bool GateArmIsUp(const GateTiming& t, double seconds) {
  if (t.period <= 0.0) return false;
  double u = std::fmod(seconds + t.phase, t.period);
  // fmod keeps the sign of a negative time, so it is brought back into the period.
  if (u < 0.0) u += t.period;
  return u >= t.move && u < t.move + t.up;
}

}  // namespace content
