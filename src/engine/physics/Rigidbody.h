// Rigidbody: makes its object a moving body of the physics.
//
// - Its shape gathers the colliders of its object and of its children (down to a child that has
//   a Rigidbody of its own): a car is one body with several box colliders.
// - Dynamic (the default): the simulation moves it and writes the pose to the Transform after
//   each physics phase. Setting the Transform's position or rotation teleports the body (the
//   level start placing the car); its velocity is kept.
// - Kinematic: the game moves it through its Transform (or MovePosition); it pushes dynamic
//   bodies with the velocity of that move and is never pushed itself.
// - Values set while the object is inactive are kept and used when it becomes active.
// - drag / angularDrag: velocity lost per second as a proportion, v' = v * (1 - drag * dt).
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/physics/PhysicsTypes.h"

class btRigidBody;

namespace engine {

class Collider;
class PhysicsSystem;

class Rigidbody : public Behaviour {
 public:
  float mass() const { return mass_; }
  void SetMass(float value);
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool value);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool value);
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool value);
  float drag() const { return drag_; }
  void SetDrag(float value);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float value);
  // Swept collision tests, for fast bodies against thin obstacles.
  bool continuous() const { return continuous_; }
  void SetContinuous(bool value);
  bool canSleep() const { return canSleep_; }
  void SetCanSleep(bool value);

  // Centre of mass in the object's local frame; automatic (the colliders' volume centroid)
  // until set.
  glm::vec3 centerOfMass() const;
  void SetCenterOfMass(const glm::vec3& local);
  void ResetCenterOfMass();

  // World space, metres per second and radians per second.
  glm::vec3 velocity() const;
  void SetVelocity(const glm::vec3& value);
  glm::vec3 angularVelocity() const;
  void SetAngularVelocity(const glm::vec3& value);

  // - Forces act over the next physics phase; impulses and velocity changes at once.
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const glm::vec3& localForce, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode = ForceMode::Force);
  void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

  // Kinematic: moves there over the next physics phase, pushing what is in the way.
  // Dynamic: teleports there.
  void MovePosition(const glm::vec3& position);
  void MoveRotation(const glm::quat& rotation);

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  // The body in the world while the object is active, for the vehicle package. bulletBody()
  // makes the body at once if it is still waiting for the next physics phase; the pointer
  // then holds until the Rigidbody leaves the world (deactivation, destruction).
  BodyId bodyId() const { return body_; }
  btRigidBody* bulletBody() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsSystem;
  BodyDef MakeDef(float fixedTimeStep) const;
  PhysicsSystem* LiveSystem() const;  // the system while this body is in the world

  float mass_ = 1.0f;
  bool isKinematic_ = false;
  bool useGravity_ = true;
  bool freezeRotation_ = false;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool continuous_ = false;
  bool canSleep_ = true;
  bool automaticCenterOfMass_ = true;
  glm::vec3 centerOfMass_{0.0f};
  glm::vec3 velocity_{0.0f};
  glm::vec3 angularVelocity_{0.0f};

  // Kept by PhysicsSystem.
  bool registered_ = false;
  bool shapesDirty_ = false;
  bool writePose_ = false;  // a kinematic move to hand back to the Transform
  BodyId body_;
  uint64_t stamp_ = 0;
  glm::vec3 writtenPosition_{0.0f};
  glm::quat writtenRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  std::vector<Collider*> colliders_;
};

}  // namespace engine
