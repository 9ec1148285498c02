#include "engine/vehicle/RaycastCar.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SolidVehicleRaycaster.h"
#include "engine/vehicle/TyreVehicle.h"
#include "engine/core/Assert.h"

namespace engine {

using vehicle_detail::TyreVehicle;

namespace {

constexpr float kAirDensity = 1.2f;
// Metres the car may move in a step beyond what its speed explains before it counts as placed.
constexpr float kPlacedDistance = 0.25f;

btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// Moves `value` towards `target` at `rise` per second when it grows in size, at `fall` when
// it shrinks or crosses zero.
float Approach(float value, float target, float rise, float fall, float dt) {
  const bool growing = std::fabs(target) > std::fabs(value) && (value == 0.0f || (value > 0.0f) == (target > 0.0f));
  const float rate = growing ? rise : fall;
  const float step = rate * dt;
  if (std::fabs(target - value) <= step) return target;
  return value + (target > value ? step : -step);
}

bool IsFront(int wheel) { return wheel < 2; }
bool IsLeft(int wheel) { return wheel % 2 == 0; }

}  // namespace

struct RaycastCar::Impl {
  // Runs the car inside each fixed step, after the bodies moved and before the next one.
  struct Stepper : btActionInterface {
    RaycastCar* car = nullptr;
    void updateAction(btCollisionWorld*, btScalar dt) override { car->FixedStep(dt); }
    void debugDraw(btIDebugDraw*) override {}
  };

  Impl(PhysicsWorld& world, BodyId chassis) : raycaster(world, chassis) {}

  SolidVehicleRaycaster raycaster;
  Stepper stepper;
  std::unique_ptr<TyreVehicle> vehicle;
  btRigidBody* body = nullptr;  // the chassis the vehicle was built on
  glm::vec3 centerOfMass{0.0f};
  std::array<float, kWheelCount> spinRate{};
  bool hasLastPosition = false;
  btVector3 lastPosition{0, 0, 0};  // centre of mass at the end of the previous step
};

RaycastCar::RaycastCar(PhysicsWorld& world, BodyId chassis, const VehicleTuning& tuning)
    : world_(world),
      chassis_(chassis),
      tuning_(tuning),
      drivetrain_(tuning),
      impl_(std::make_unique<Impl>(world, chassis)) {
  [[maybe_unused]] const std::string problem = CheckTuning(tuning_);
  ENGINE_REQUIRE(problem.empty(), "the vehicle tuning cannot drive: see CheckTuning()");
  ENGINE_REQUIRE(world.GetType(chassis) == BodyType::Dynamic, "a car needs a dynamic chassis body");
  world_.SetMass(chassis_, tuning_.mass);
  world_.SetCenterOfMass(chassis_, tuning_.centerOfMass);
  world_.SetDamping(chassis_, tuning_.linearDamping, tuning_.angularDamping);
  // A parked car must keep answering its pedals; sleeping would also hide creeping.
  world_.SetCanSleep(chassis_, false);
  impl_->stepper.car = this;
  world_.bullet().addAction(&impl_->stepper);
  RebuildIfChassisChanged();
}

RaycastCar::~RaycastCar() { world_.bullet().removeAction(&impl_->stepper); }

void RaycastCar::RebuildIfChassisChanged() {
  btRigidBody* body = world_.BulletBody(chassis_);
  if (body == impl_->body && impl_->vehicle) return;
  // The world rebuilt the body (new shapes, a new centre of mass): the raycast vehicle
  // points at the old one, so make it again on the new one, keeping the wheels' state.
  std::array<btWheelInfo::RaycastInfo, kWheelCount> previous{};
  const bool keep = impl_->vehicle != nullptr;
  if (keep)
    for (int i = 0; i < kWheelCount; ++i)
      previous[static_cast<size_t>(i)] = impl_->vehicle->getWheelInfo(i).m_raycastInfo;

  impl_->body = body;
  impl_->centerOfMass = world_.GetCenterOfMass(chassis_);
  impl_->vehicle = std::make_unique<TyreVehicle>(body, &impl_->raycaster);
  TyreVehicle& v = *impl_->vehicle;
  v.setCoordinateSystem(0, 1, 2);

  const float gravity = glm::length(world_.gravity());
  const float stiffness = SuspensionStiffness(tuning_);
  const float rearZ = tuning_.axleCenterZ + 0.5f * tuning_.wheelbase;
  const float frontShare = std::clamp((rearZ - impl_->centerOfMass.z) / tuning_.wheelbase, 0.05f, 0.95f);
  btRaycastVehicle::btVehicleTuning bulletTuning;
  for (int i = 0; i < kWheelCount; ++i) {
    const bool front = IsFront(i);
    const float track = front ? tuning_.frontTrack : tuning_.rearTrack;
    const float z = tuning_.axleCenterZ + (front ? -0.5f : 0.5f) * tuning_.wheelbase;
    // The spring is longer than it stands by what the car's weight squeezes out of it, so
    // the wheels stand where the tuning puts them.
    const float share = front ? frontShare : 1.0f - frontShare;
    const float squeeze = gravity * share / (2.0f * stiffness);
    const glm::vec3 mount{(IsLeft(i) ? -0.5f : 0.5f) * track, tuning_.wheelCenterHeight + tuning_.suspensionLength, z};
    btWheelInfo& w = v.addWheel(ToBt(mount - impl_->centerOfMass), btVector3(0, -1, 0), btVector3(1, 0, 0),
                                tuning_.suspensionLength + squeeze, tuning_.wheelRadius, bulletTuning, front);
    w.m_suspensionStiffness = stiffness;
    w.m_wheelsDampingCompression = SuspensionDamping(tuning_, tuning_.dampingCompression);
    w.m_wheelsDampingRelaxation = SuspensionDamping(tuning_, tuning_.dampingRelaxation);
    w.m_maxSuspensionTravelCm = (squeeze + tuning_.suspensionTravel) * 100.0f;
    w.m_maxSuspensionForce = tuning_.mass * gravity * 2.0f;
    w.m_rollInfluence = tuning_.rollInfluence;
    if (keep)
      w.m_raycastInfo = previous[static_cast<size_t>(i)];
    else
      w.m_raycastInfo.m_suspensionLength = tuning_.suspensionLength;
  }
}

void RaycastCar::SetInputs(const VehicleInputs& request) { request_ = ClampInputs(request); }

bool RaycastCar::holding() const { return impl_->vehicle && impl_->vehicle->holding(); }

glm::vec3 RaycastCar::RearAxlePosition() const {
  const glm::vec3 local = RearAxleCenter(tuning_);
  return world_.GetPosition(chassis_) + world_.GetRotation(chassis_) * local;
}

void RaycastCar::ResetMotion() {
  applied_ = {};
  impl_->spinRate.fill(0.0f);
  if (!impl_->vehicle) return;
  impl_->vehicle->ReleaseHold();
  impl_->vehicle->placed = true;
  for (int i = 0; i < kWheelCount; ++i) {
    btWheelInfo& w = impl_->vehicle->getWheelInfo(i);
    w.m_raycastInfo.m_suspensionLength = tuning_.suspensionLength;
    w.m_suspensionRelativeVelocity = 0.0f;
  }
}

void RaycastCar::SmoothInputs(float dt) {
  applied_.throttle =
      Approach(applied_.throttle, request_.throttle, tuning_.throttleRate, tuning_.pedalReleaseRate, dt);
  applied_.brake = Approach(applied_.brake, request_.brake, tuning_.brakeRate, tuning_.pedalReleaseRate, dt);
  applied_.steer = Approach(applied_.steer, request_.steer, tuning_.steerRate, tuning_.steerReturnRate, dt);
  applied_.handbrake = request_.handbrake;
}

void RaycastCar::FixedStep(float dt) {
  if (!world_.IsValid(chassis_) || world_.GetType(chassis_) != BodyType::Dynamic) return;
  RebuildIfChassisChanged();
  TyreVehicle& v = *impl_->vehicle;
  btRigidBody& body = *impl_->body;
  // A jump no speed explains is the game placing the car (a level start): the springs start
  // afresh from where they now stand instead of feeling the jump as a blow.
  const btVector3 position = body.getCenterOfMassPosition();
  if (impl_->hasLastPosition &&
      (position - impl_->lastPosition - body.getLinearVelocity() * dt).length() > kPlacedDistance) {
    v.placed = true;
    v.ReleaseHold();
  }
  impl_->lastPosition = position;
  impl_->hasLastPosition = true;
  const btMatrix3x3& basis = body.getCenterOfMassTransform().getBasis();
  const btVector3 forward = -basis.getColumn(2);
  forwardSpeed_ = forward.dot(body.getLinearVelocity());

  SmoothInputs(dt);
  const DrivetrainOutput out = drivetrain_.Step(applied_, forwardSpeed_, forwardSpeed_, dt);

  // Steering: the middle wheel's angle, then each front wheel's Ackermann angle.
  const float limit = SteerLimitDegrees(tuning_, speedKmh());
  steerDegrees_ = -applied_.steer * limit;
  const float delta = steerDegrees_ * 3.14159265358979f / 180.0f;
  for (int i = 0; i < kWheelCount; ++i) {
    float angle = 0.0f;
    if (IsFront(i)) {
      angle = delta;
      if (std::fabs(delta) > 1e-4f) {
        const float radius = tuning_.wheelbase / std::tan(std::fabs(delta));
        const bool inner = (delta > 0.0f) == IsLeft(i);
        const float half = 0.5f * tuning_.frontTrack * (inner ? -1.0f : 1.0f);
        const float exact = std::copysign(std::atan(tuning_.wheelbase / std::max(0.1f, radius + half)), delta);
        angle = delta + tuning_.ackermann * (exact - delta);
      }
    }
    v.setSteeringValue(angle, i);
  }

  // What each wheel does along its rolling direction.
  const float frontDrive = tuning_.frontDriveShare;
  for (int i = 0; i < kWheelCount; ++i) {
    const bool front = IsFront(i);
    const float driveShare = 0.5f * (front ? frontDrive : 1.0f - frontDrive);
    const float brakeShare = 0.5f * (front ? tuning_.frontBrakeShare : 1.0f - tuning_.frontBrakeShare);
    vehicle_detail::WheelCommand& cmd = v.commands[static_cast<size_t>(i)];
    cmd.driveForce = out.driveForce * driveShare;
    cmd.brakeForce = out.brakeForce * brakeShare + out.engineBrakeForce * driveShare +
                     tuning_.rollingResistance * wheels_[static_cast<size_t>(i)].load;
    cmd.locked = !front && out.handbrake;
    if (cmd.locked) cmd.brakeForce += 0.5f * tuning_.handbrakeForce;
  }
  v.holdAllowed = out.mayHold;
  v.grip = tuning_.tyreGrip;
  v.antiLockLimit = tuning_.antiLockLimit;
  v.holdSpeed = tuning_.holdSpeed;

  const btVector3 velocity = body.getLinearVelocity();
  const float speed = velocity.length();
  if (speed > 0.0f) body.applyCentralImpulse(-0.5f * kAirDensity * tuning_.dragArea * speed * velocity * dt);

  v.updateVehicle(dt);

  // The wheels as the models should show them.
  for (int i = 0; i < kWheelCount; ++i) {
    const auto k = static_cast<size_t>(i);
    const btWheelInfo& info = v.getWheelInfo(i);
    WheelState& w = wheels_[k];
    const glm::vec3 mount = ToGlm(info.m_chassisConnectionPointCS) + impl_->centerOfMass;
    w.localPosition = mount - glm::vec3(0.0f, info.m_raycastInfo.m_suspensionLength, 0.0f);
    w.steerAngle = info.m_steering;
    w.grounded = info.m_raycastInfo.m_isInContact;
    w.load = v.result(i).load;
    w.gripUsed = v.result(i).gripUsed;
    if (w.grounded) {
      const btVector3 rolling = basis * btVector3(-std::sin(w.steerAngle), 0.0f, -std::cos(w.steerAngle));
      const btVector3 at = info.m_raycastInfo.m_hardPointWS - body.getCenterOfMassPosition();
      impl_->spinRate[k] = rolling.dot(body.getVelocityInLocalPoint(at)) / tuning_.wheelRadius;
      if (v.commands[k].locked && v.result(i).gripUsed < 1.0f) impl_->spinRate[k] = 0.0f;
    } else {
      impl_->spinRate[k] *= 0.99f;
    }
    w.spinAngle = std::remainder(w.spinAngle + impl_->spinRate[k] * dt, 2.0f * 3.14159265358979f);
  }
}

}  // namespace engine
