// RaycastCar: a four-wheeled car in a PhysicsWorld. It turns a dynamic body into a car with
// Bullet's raycast vehicle, and each fixed physics step it follows the latest request:
// pedals and wheel move at their rates, the drivetrain turns them into drive and brakes, the
// steering limit narrows with speed, the front wheels take Ackermann angles, the tyres grip.
//
// How to use it
// - Make the chassis body (dynamic, its collider shapes), then RaycastCar(world, body, tuning).
//   The car sets the body's mass, centre of mass and damping from the tuning and keeps it
//   awake. It must be destroyed before its world.
// - SetInputs() as often as you like (each frame); every step uses the latest request.
// - Read the state back: speed, gear, revs, each wheel's place, steer and spin in the body
//   frame (for the wheel models), whether the car is being held.
// - Wheels are numbered 0 front left, 1 front right, 2 rear left, 3 rear right.
// - Same requests at the same steps give the same motion, bit for bit.
#pragma once

#include <array>
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/PhysicsTypes.h"
#include "engine/vehicle/VehicleDrivetrain.h"
#include "engine/vehicle/VehicleInputs.h"
#include "engine/vehicle/VehicleTuning.h"

namespace engine {

class PhysicsWorld;

struct WheelState {
  glm::vec3 localPosition{0.0f};  // wheel centre, body frame
  float steerAngle = 0.0f;        // radians, positive turns left
  float spinAngle = 0.0f;         // radians rolled, positive rolling forwards
  bool grounded = false;
  float load = 0.0f;      // N
  float gripUsed = 0.0f;  // 0..1 of the tyre's grip
};

class RaycastCar {
 public:
  static constexpr int kWheelCount = 4;

  RaycastCar(PhysicsWorld& world, BodyId chassis, const VehicleTuning& tuning);
  ~RaycastCar();
  RaycastCar(const RaycastCar&) = delete;
  RaycastCar& operator=(const RaycastCar&) = delete;

  void SetInputs(const VehicleInputs& request);
  const VehicleInputs& request() const { return request_; }
  // The pedals and wheel as they stand after their rates (what the car does now).
  const VehicleInputs& applied() const { return applied_; }

  VehicleDrivetrain& drivetrain() { return drivetrain_; }
  const VehicleDrivetrain& drivetrain() const { return drivetrain_; }
  const VehicleTuning& tuning() const { return tuning_; }
  BodyId chassis() const { return chassis_; }

  float forwardSpeed() const { return forwardSpeed_; }  // m/s, negative backwards
  float speedKmh() const { return forwardSpeed_ * 3.6f; }
  float steerAngleDegrees() const { return steerDegrees_; }  // of the middle front wheel, + left
  bool holding() const;
  const WheelState& wheel(int index) const { return wheels_[static_cast<size_t>(index)]; }
  // Middle of the rear axle, world space.
  glm::vec3 RearAxlePosition() const;

  // After the car was placed somewhere: forget the pedals' history and the held spot, and
  // let the springs settle from their standing length.
  void ResetMotion();

  struct Impl;

 private:
  void FixedStep(float dt);
  void RebuildIfChassisChanged();
  void SmoothInputs(float dt);

  PhysicsWorld& world_;
  BodyId chassis_;
  VehicleTuning tuning_;
  VehicleDrivetrain drivetrain_;
  VehicleInputs request_{};
  VehicleInputs applied_{};
  float forwardSpeed_ = 0.0f;
  float steerDegrees_ = 0.0f;
  std::array<WheelState, kWheelCount> wheels_{};
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
