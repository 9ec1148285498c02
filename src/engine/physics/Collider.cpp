/*
 * Links a collider to PhysicsSystem: enabling adds it, disabling removes it, and property changes
 * are reported in between through ShapeChanged.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsAssert.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

void Collider::SetIsTrigger(bool value) {
  // An unchanged flag returns before notifying the physics; the friction and bounciness setters
  // notify even for an equal value.
  if (isTrigger_ == value) return;
  isTrigger_ = value;
  ShapeChanged();
}

void Collider::SetFriction(float value) {
  PHYSICS_ASSERT_FINITE(value);
  friction_ = value;
  ShapeChanged();
}

void Collider::SetBounciness(float value) {
  PHYSICS_ASSERT_FINITE(value);
  bounciness_ = value;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  // Without a physics service the new value simply stays in its field.
  if (PhysicsSystem* physics = Engine::Get().FindService<PhysicsSystem>()) physics->ColliderChanged(this);
}

void Collider::OnEnable() { Engine::Get().Service<PhysicsSystem>().AddCollider(this); }

void Collider::OnDisable() {
  // Enabled and active while being disabled: the component or its object is being destroyed.
  const bool destroying = enabled() && gameObject()->activeInHierarchy();
  // Uses FindService and a null test, so disabling without a physics service skips the removal.
  if (PhysicsSystem* physics = Engine::Get().FindService<PhysicsSystem>()) physics->RemoveCollider(this, destroying);
}

}  // namespace engine
