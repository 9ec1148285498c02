// TyreVehicle: Bullet's raycast vehicle with the tyre forces this game needs. Bullet keeps
// the wheel rays and the springs; the tyres are ours:
// - sideways each tyre grips fully (no creeping slip angle) until the friction circle of
//   its load is used up, so a car at parking pace goes exactly where its wheels point;
// - along the wheel, the drive pushes, and brakes, rolling resistance and engine drag are
//   a friction that brings the wheel to rest but never past it;
// - a car at rest with nothing asking it to move is held where it stands (on a slope too):
//   each tyre is pinned to the spot it stood on, within its grip. Without the pin the car
//   would creep down a slope by gravity's share of every step.
// Both directions are solved together by sequential impulses over the four wheels.
// Internal to the vehicle package.
#pragma once

#include <array>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

namespace engine::vehicle_detail {

struct WheelCommand {
  float driveForce = 0.0f;  // N along the wheel's forward
  float brakeForce = 0.0f;  // N the wheel may resist rolling with (brakes, drag, rolling)
  bool locked = false;      // the handbrake: no anti-lock limit
};

struct WheelResult {
  float load = 0.0f;         // N pressing the tyre on the ground
  float gripUsed = 0.0f;     // 0..1 of the friction circle
  float sideImpulse = 0.0f;  // N s this step
  float rollImpulse = 0.0f;  // N s this step along the wheel (drive and brakes)
};

class TyreVehicle : public btRaycastVehicle {
 public:
  static constexpr int kWheels = 4;

  TyreVehicle(btRigidBody* chassis, btVehicleRaycaster* raycaster);

  // Bullet's step with sturdier springs: the damper follows the spring's real change of
  // length, the springs push along the car's up, and an edge under a wheel (a seam between
  // ground boxes, a kerb's top) is taken as flat ground. Wheel spin is kept by RaycastCar.
  void updateVehicle(btScalar step) override;
  void updateFriction(btScalar timeStep) override;

  // Set before each step.
  std::array<WheelCommand, kWheels> commands{};
  bool holdAllowed = false;
  float grip = 1.0f;
  float antiLockLimit = 0.9f;
  float holdSpeed = 0.12f;
  // The car was just placed somewhere: this step's springs have no past to damp.
  bool placed = false;

  bool holding() const { return holding_; }
  void ReleaseHold() { holding_ = false; }
  const WheelResult& result(int wheel) const { return results_[static_cast<size_t>(wheel)]; }

 private:
  void UpdateHold(int grounded);

  bool holding_ = false;
  std::array<btVector3, kWheels> anchorLocal_{};  // chassis frame
  std::array<btVector3, kWheels> anchorWorld_{};
  std::array<WheelResult, kWheels> results_{};
};

}  // namespace engine::vehicle_detail
