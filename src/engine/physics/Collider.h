// Collider: the shape an object has in the physics, a component of its game object.
//
// - A collider with a Rigidbody on its own object or on an ancestor is part of that body (a
//   car: the body on the root, box colliders on the children). Without one it is static: it
//   stands where its object stands, and if the game moves it, it turns kinematic and pushes.
// - The shape follows the object's scale (a unit box collider on an object scaled 2 x 1 x 4
//   is 2 x 1 x 4 metres).
// - isTrigger: reports contacts like any other collider but never pushes nor is pushed. The
//   contact callbacks are the same OnCollisionEnter / OnCollisionExit.
// - Only colliders of active objects, while enabled, are in the world.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Rigidbody;
class PhysicsSystem;

class Collider : public Behaviour {
 public:
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool value);
  float friction() const { return friction_; }
  void SetFriction(float value);
  float bounciness() const { return bounciness_; }
  void SetBounciness(float value);

  // The body this collider belongs to, or nullptr while it is static (or not in the world).
  Rigidbody* attachedRigidbody() const { return attached_; }

  // The shape in this object's own frame, scaled by `scale` (the object's world scale).
  virtual ShapeDef MakeShape(const glm::vec3& scale) const = 0;

 protected:
  // Call after a change of the shape's parameters: the body is rebuilt before the next step.
  void ShapeChanged();
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsSystem;
  bool isTrigger_ = false;
  float friction_ = 0.6f;
  float bounciness_ = 0.0f;

  // Kept by PhysicsSystem.
  bool registered_ = false;
  bool shapeDirty_ = false;
  Rigidbody* attached_ = nullptr;
  BodyId staticBody_;
  uint64_t stamp_ = 0;  // transform versions the shape or pose was built from
  glm::vec3 builtScale_{1.0f};
};

}  // namespace engine
