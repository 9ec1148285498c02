/*
 * Keeps a component's physics settings and passes them on to its body in the physics world.
 * Setters store the value first and then forward it if a live body exists, so they work before the
 * body is made and after it is gone. MakeDef turns the stored values into the definition a new
 * body starts from. Velocity and centre of mass are read from the world while the body lives and
 * from the stored fields otherwise, whereas forces and torques without a live body are dropped.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsAssert.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {
namespace {

// Proportional drag per second as the world's damping: both lose the same share per step.
float DampingFromDrag(float drag, float step) {
  // With a drag of 2 and a step of 0.02 a step keeps 0.96 of the speed. Bullet raises (1 -
  // damping) to the power of the step, so the damping is 1 - 0.96^50, about 0.87. A drag * step of
  // 1 or more gives 1, a full stop in one step. The step must be above 0.
  const float kept = std::clamp(1.0f - drag * step, 0.0f, 1.0f);
  return 1.0f - std::pow(kept, 1.0f / step);
}

}  // namespace

// Null when no body was assigned, the physics service is absent or the id has gone stale. Callers
// treat all three as "no body".
PhysicsSystem* Rigidbody::LiveSystem() const {
  if (body_.IsNull()) return nullptr;
  PhysicsSystem* physics = Engine::Get().FindService<PhysicsSystem>();
  return physics && physics->world().IsValid(body_) ? physics : nullptr;
}

void Rigidbody::SetMass(float value) {
  PHYSICS_ASSERT_FINITE(value);
  PHYSICS_ASSERT(value > 0.0f, "a Rigidbody's mass must be above 0");
  mass_ = value;
  if (PhysicsSystem* p = LiveSystem()) p->world().SetMass(body_, value);
}

// The early return spares the world a rebuild, which a change of type costs.
void Rigidbody::SetIsKinematic(bool value) {
  if (isKinematic_ == value) return;
  isKinematic_ = value;
  if (PhysicsSystem* p = LiveSystem()) p->world().SetType(body_, value ? BodyType::Kinematic : BodyType::Dynamic);
}

void Rigidbody::SetUseGravity(bool value) {
  useGravity_ = value;
  if (PhysicsSystem* p = LiveSystem()) p->world().SetUseGravity(body_, value);
}

void Rigidbody::SetFreezeRotation(bool value) {
  freezeRotation_ = value;
  if (PhysicsSystem* p = LiveSystem()) p->world().SetFreezeRotation(body_, value);
}

void Rigidbody::SetDrag(float value) {
  PHYSICS_ASSERT_FINITE(value);
  drag_ = std::max(0.0f, value);
  // The world takes both dampings in one call, so both are converted here, and SetAngularDrag
  // comes through this method too. The result depends on the fixed time step.
  if (PhysicsSystem* p = LiveSystem()) {
    const float step = p->world().fixedTimeStep();
    p->world().SetDamping(body_, DampingFromDrag(drag_, step), DampingFromDrag(angularDrag_, step));
  }
}

void Rigidbody::SetAngularDrag(float value) {
  PHYSICS_ASSERT_FINITE(value);
  angularDrag_ = std::max(0.0f, value);
  SetDrag(drag_);
}

void Rigidbody::SetContinuous(bool value) {
  continuous_ = value;
  if (PhysicsSystem* p = LiveSystem()) p->world().SetContinuous(body_, value);
}

void Rigidbody::SetCanSleep(bool value) {
  canSleep_ = value;
  if (PhysicsSystem* p = LiveSystem()) p->world().SetCanSleep(body_, value);
}

// An automatic centre is worked out by the world from the shapes, so only a live body can report
// it.
glm::vec3 Rigidbody::centerOfMass() const {
  if (PhysicsSystem* p = LiveSystem()) return p->world().GetCenterOfMass(body_);
  return centerOfMass_;
}

void Rigidbody::SetCenterOfMass(const glm::vec3& local) {
  PHYSICS_ASSERT_FINITE(local);
  automaticCenterOfMass_ = false;
  centerOfMass_ = local;
  if (PhysicsSystem* p = LiveSystem()) p->world().SetCenterOfMass(body_, local);
}

void Rigidbody::ResetCenterOfMass() {
  automaticCenterOfMass_ = true;
  if (PhysicsSystem* p = LiveSystem()) p->world().ResetCenterOfMass(body_);
}

glm::vec3 Rigidbody::velocity() const {
  if (PhysicsSystem* p = LiveSystem()) return p->world().GetLinearVelocity(body_);
  return velocity_;
}

void Rigidbody::SetVelocity(const glm::vec3& value) {
  PHYSICS_ASSERT_FINITE(value);
  velocity_ = value;
  if (PhysicsSystem* p = LiveSystem()) p->world().SetLinearVelocity(body_, value);
}

glm::vec3 Rigidbody::angularVelocity() const {
  if (PhysicsSystem* p = LiveSystem()) return p->world().GetAngularVelocity(body_);
  return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& value) {
  PHYSICS_ASSERT_FINITE(value);
  angularVelocity_ = value;
  if (PhysicsSystem* p = LiveSystem()) p->world().SetAngularVelocity(body_, value);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  PHYSICS_ASSERT_FINITE(force);
  if (PhysicsSystem* p = LiveSystem()) p->world().AddForce(body_, force, mode);
}

void Rigidbody::AddRelativeForce(const glm::vec3& localForce, ForceMode mode) {
  PHYSICS_ASSERT_FINITE(localForce);
  // The force is turned into world axes once, at the time of the call; it doesn't follow the body
  // if it turns later.
  if (PhysicsSystem* p = LiveSystem()) p->world().AddForce(body_, p->world().GetRotation(body_) * localForce, mode);
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
  PHYSICS_ASSERT_FINITE(force);
  if (PhysicsSystem* p = LiveSystem()) p->world().AddForceAtPosition(body_, force, worldPoint, mode);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
  PHYSICS_ASSERT_FINITE(torque);
  if (PhysicsSystem* p = LiveSystem()) p->world().AddTorque(body_, torque, mode);
}

// Without a live body the transform is written directly. With one, a kinematic body gets a move to
// carry out, while a dynamic body is placed there at once, because MoveKinematic falls back to
// SetPose.
void Rigidbody::MovePosition(const glm::vec3& position) {
  PHYSICS_ASSERT_FINITE(position);
  PhysicsSystem* p = LiveSystem();
  if (!p) {
    transform().SetPosition(position);
    return;
  }
  p->world().MoveKinematic(body_, position, p->world().GetRotation(body_));
  writePose_ = true;
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
  PHYSICS_ASSERT_FINITE(rotation);
  PhysicsSystem* p = LiveSystem();
  if (!p) {
    transform().SetRotation(rotation);
    return;
  }
  p->world().MoveKinematic(body_, p->world().GetPosition(body_), rotation);
  writePose_ = true;
}

void Rigidbody::Sleep() {
  if (PhysicsSystem* p = LiveSystem()) p->world().Sleep(body_);
}

void Rigidbody::WakeUp() {
  if (PhysicsSystem* p = LiveSystem()) p->world().WakeUp(body_);
}

bool Rigidbody::IsSleeping() const {
  PhysicsSystem* p = LiveSystem();
  return p && p->world().IsSleeping(body_);
}

// A registered component may not have its body yet, so the pending structure is synced first and
// body_ is looked at again afterwards. The pointer stays the same when the world rebuilds the
// body, but not once the body is destroyed.
btRigidBody* Rigidbody::bulletBody() const {
  if (registered_ && body_.IsNull())
    if (PhysicsSystem* physics = Engine::Get().FindService<PhysicsSystem>()) physics->SyncStructure();
  PhysicsSystem* p = LiveSystem();
  return p ? p->world().BulletBody(body_) : nullptr;
}

// Leaves the pose at its default for the caller to fill in. The velocities are the last ones set
// through this component, not the live ones.
BodyDef Rigidbody::MakeDef(float fixedTimeStep) const {
  BodyDef def = DefaultBodyDef();
  def.linearDamping = DampingFromDrag(drag_, fixedTimeStep);
  def.angularDamping = DampingFromDrag(angularDrag_, fixedTimeStep);
  def.type = isKinematic_ ? BodyType::Kinematic : BodyType::Dynamic;
  def.mass = mass_;
  def.useGravity = useGravity_;
  def.freezeRotation = freezeRotation_;
  def.linearVelocity = velocity_;
  def.angularVelocity = angularVelocity_;
  def.canSleep = canSleep_;
  def.continuous = continuous_;
  def.automaticCenterOfMass = automaticCenterOfMass_;
  def.centerOfMass = centerOfMass_;
  return def;
}

void Rigidbody::OnEnable() { Engine::Get().Service<PhysicsSystem>().AddRigidbody(this); }

void Rigidbody::OnDisable() {
  // If the component is still enabled and its object active while this runs, neither switch caused
  // the call, so it is taken as destruction and reported as such.
  const bool destroying = enabled() && gameObject()->activeInHierarchy();
  // Uses FindService, unlike OnEnable, so disabling still works when the physics service is
  // already gone.
  if (PhysicsSystem* physics = Engine::Get().FindService<PhysicsSystem>()) physics->RemoveRigidbody(this, destroying);
}

}  // namespace engine
