#include "engine/vehicle/TyreVehicle.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

namespace engine::vehicle_detail {

namespace {

constexpr int kIterations = 6;
// Share of a pinned tyre's distance from its spot taken back each step, and the fastest the
// pin may pull: enough to stop any creep, too little to be seen as a jerk.
constexpr float kPinBias = 0.2f;
constexpr float kPinMaxSpeed = 0.05f;
// A pinned tyre moved further than this was pushed or the car was placed: pin it anew.
constexpr float kPinBreakDistance = 0.15f;
constexpr float kHoldTurnRate = 0.05f;  // rad/s, the car must not be spinning either
// A ground normal further than this from the car's up (cosine of 25 degrees) is an edge
// of a box, not ground the tyre stands on: the tyre takes the car's up instead.
constexpr float kEdgeContact = 0.906f;
// Landing from a jump compresses the springs faster than any damper is meant to meet.
constexpr float kMaxDamperSpeed = 3.0f;

btRaycastVehicle::btVehicleTuning BulletTuning() { return {}; }

// Velocity change along `dir` at `at` for a unit impulse along `dir` applied at `applied`.
float Denominator(const btRigidBody& body, const btVector3& dir, const btVector3& applied, const btVector3& at) {
  const btVector3 angular = body.getInvInertiaTensorWorld() * applied.cross(dir);
  return body.getInvMass() + dir.dot(angular.cross(at));
}

struct Row {
  bool active = false;
  btVector3 forward, axle, rel, relSide;
  float forwardMass = 0.0f, sideMass = 0.0f;
  float maxImpulse = 0.0f;
  float drive = 0.0f, cap = 0.0f;
  float rolling = 0.0f, side = 0.0f;
  float forwardBias = 0.0f, sideBias = 0.0f;
};

}  // namespace

TyreVehicle::TyreVehicle(btRigidBody* chassis, btVehicleRaycaster* raycaster)
    : btRaycastVehicle(BulletTuning(), chassis, raycaster) {}

void TyreVehicle::updateVehicle(btScalar step) {
  for (int i = 0; i < getNumWheels(); ++i) updateWheelTransform(i, false);
  btRigidBody& body = *getRigidBody();
  const btVector3 up = body.getCenterOfMassTransform().getBasis().getColumn(getUpAxis());
  for (int i = 0; i < getNumWheels(); ++i) {
    btWheelInfo& wheel = m_wheelInfo[i];
    const float before = wheel.m_raycastInfo.m_suspensionLength;
    rayCast(wheel);
    btWheelInfo::RaycastInfo& ray = wheel.m_raycastInfo;
    if (!ray.m_isInContact) continue;
    // The damper works on how fast the spring really changes length. Bullet measures the
    // car's speed along the ground normal instead, which on the rounded edge of a box (a
    // seam between two ground tiles) turns forward speed into a violent damper kick.
    wheel.m_suspensionRelativeVelocity =
        placed ? 0.0f : std::clamp((ray.m_suspensionLength - before) / step, -kMaxDamperSpeed, kMaxDamperSpeed);
    wheel.m_clippedInvContactDotSuspension = 1.0f;
    if (ray.m_contactNormalWS.dot(up) < kEdgeContact) ray.m_contactNormalWS = up;
  }
  placed = false;
  updateSuspension(step);
  // The springs push along the car's own up, as the struts stand.
  for (int i = 0; i < getNumWheels(); ++i) {
    btWheelInfo& wheel = m_wheelInfo[i];
    if (!wheel.m_raycastInfo.m_isInContact) continue;
    const float force = std::min(wheel.m_wheelsSuspensionForce, wheel.m_maxSuspensionForce);
    const btVector3 at = wheel.m_raycastInfo.m_contactPointWS - body.getCenterOfMassPosition();
    body.applyImpulse(up * force * step, at);
  }
  updateFriction(step);
}

void TyreVehicle::UpdateHold(int grounded) {
  btRigidBody& body = *getRigidBody();
  if (!holdAllowed || grounded < 3) {
    holding_ = false;
    return;
  }
  const btTransform& chassis = body.getCenterOfMassTransform();
  auto pin = [&] {
    for (int i = 0; i < kWheels; ++i) {
      const btVector3& contact = m_wheelInfo[i].m_raycastInfo.m_contactPointWS;
      anchorWorld_[static_cast<size_t>(i)] = contact;
      anchorLocal_[static_cast<size_t>(i)] = chassis.invXform(contact);
    }
  };
  if (!holding_) {
    if (body.getLinearVelocity().length() >= holdSpeed || body.getAngularVelocity().length() >= kHoldTurnRate) return;
    holding_ = true;
    pin();
    return;
  }
  for (int i = 0; i < kWheels; ++i) {
    const auto k = static_cast<size_t>(i);
    if ((chassis(anchorLocal_[k]) - anchorWorld_[k]).length() > kPinBreakDistance) {
      pin();
      return;
    }
  }
}

void TyreVehicle::updateFriction(btScalar dt) {
  btRigidBody& body = *getRigidBody();
  const btVector3 com = body.getCenterOfMassPosition();
  const btVector3 up = body.getCenterOfMassTransform().getBasis().getColumn(getUpAxis());

  int grounded = 0;
  for (int i = 0; i < getNumWheels(); ++i)
    if (m_wheelInfo[i].m_raycastInfo.m_groundObject) ++grounded;
  UpdateHold(grounded);
  const btTransform& chassis = body.getCenterOfMassTransform();

  std::array<Row, kWheels> rows{};
  for (int i = 0; i < std::min(getNumWheels(), kWheels); ++i) {
    const auto k = static_cast<size_t>(i);
    btWheelInfo& wheel = m_wheelInfo[i];
    results_[k] = {};
    if (!wheel.m_raycastInfo.m_groundObject) continue;
    Row& row = rows[k];
    row.active = true;
    const btVector3& normal = wheel.m_raycastInfo.m_contactNormalWS;
    // The steered axle from the chassis and the steering angle: Bullet's own wheel basis
    // has flipped its axle's sign between releases.
    const float steer = wheel.m_steering;
    btVector3 axle = chassis.getBasis() * btVector3(std::cos(steer), 0.0f, -std::sin(steer));
    axle -= normal * axle.dot(normal);
    row.axle = axle.normalized();
    row.forward = normal.cross(row.axle).normalized();
    row.rel = wheel.m_raycastInfo.m_contactPointWS - com;
    // Cornering forces act nearer the centre of mass's height: less body roll.
    row.relSide = row.rel - up * (up.dot(row.rel) * (1.0f - wheel.m_rollInfluence));
    row.forwardMass = 1.0f / Denominator(body, row.forward, row.rel, row.rel);
    row.sideMass = 1.0f / Denominator(body, row.axle, row.relSide, row.rel);
    const float load = std::min(wheel.m_wheelsSuspensionForce, wheel.m_maxSuspensionForce);
    results_[k].load = load;
    row.maxImpulse = grip * load * dt;

    const WheelCommand& cmd = commands[k];
    const float slipLimit = antiLockLimit * row.maxImpulse;
    row.drive = std::clamp(cmd.driveForce * dt, -slipLimit, slipLimit);
    row.cap = holding_ ? row.maxImpulse : std::min(cmd.brakeForce * dt, cmd.locked ? row.maxImpulse : slipLimit);
    if (holding_) {
      const btVector3 error = chassis(anchorLocal_[k]) - anchorWorld_[k];
      row.forwardBias = std::clamp(-kPinBias * row.forward.dot(error) / dt, -kPinMaxSpeed, kPinMaxSpeed);
      row.sideBias = std::clamp(-kPinBias * row.axle.dot(error) / dt, -kPinMaxSpeed, kPinMaxSpeed);
    }
    if (row.drive != 0.0f) body.applyImpulse(row.forward * row.drive, row.rel);
  }

  for (int iteration = 0; iteration < kIterations; ++iteration) {
    for (Row& row : rows) {
      if (!row.active) continue;
      if (row.cap > 0.0f) {
        const float v = row.forward.dot(body.getVelocityInLocalPoint(row.rel));
        const float lo = std::max(-row.cap, -row.maxImpulse - row.drive);
        const float hi = std::min(row.cap, row.maxImpulse - row.drive);
        const float next = std::clamp(row.rolling + (row.forwardBias - v) * row.forwardMass, lo, hi);
        const float delta = next - row.rolling;
        row.rolling = next;
        if (delta != 0.0f) body.applyImpulse(row.forward * delta, row.rel);
      }
      const float v = row.axle.dot(body.getVelocityInLocalPoint(row.rel));
      const float along = row.drive + row.rolling;
      const float limit = std::sqrt(std::max(0.0f, row.maxImpulse * row.maxImpulse - along * along));
      const float next = std::clamp(row.side + (row.sideBias - v) * row.sideMass, -limit, limit);
      const float delta = next - row.side;
      row.side = next;
      if (delta != 0.0f) body.applyImpulse(row.axle * delta, row.relSide);
    }
  }

  for (size_t k = 0; k < rows.size(); ++k) {
    const Row& row = rows[k];
    if (!row.active) continue;
    const float along = row.drive + row.rolling;
    results_[k].sideImpulse = row.side;
    results_[k].rollImpulse = along;
    results_[k].gripUsed =
        row.maxImpulse > 0.0f ? std::min(1.0f, std::sqrt(along * along + row.side * row.side) / row.maxImpulse) : 1.0f;
  }
}

}  // namespace engine::vehicle_detail
