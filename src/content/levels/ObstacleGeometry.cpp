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

Obb2 GateArmDownShape(const Obstacle& gate) {
  const Vec2 centre = Vec2{gate.x, gate.z} + Right(gate.yaw) * (gate.armLength * 0.5);
  return MakeObb(centre, gate.yaw, gate.armLength, kGateArmThickness);
}

double GateArmLift(const GateTiming& t, double seconds) {
  if (t.period <= 0.0) return 0.0;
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
  if (u < 0.0) u += t.period;
  return u >= t.move && u < t.move + t.up;
}

}  // namespace content
