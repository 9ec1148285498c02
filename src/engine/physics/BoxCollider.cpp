/*
 * Describes a box to the physics from a stored centre and full size, reporting each change through
 * ShapeChanged.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/PhysicsAssert.h"

namespace engine {

void BoxCollider::SetCenter(const glm::vec3& value) {
  PHYSICS_ASSERT_FINITE(value);
  center_ = value;
  ShapeChanged();
}

void BoxCollider::SetSize(const glm::vec3& value) {
  PHYSICS_ASSERT_FINITE(value);
  size_ = value;
  ShapeChanged();
}

ShapeDef BoxCollider::MakeShape(const glm::vec3& scale) const {
  ShapeDef s = DefaultShapeDef();
  s.type = ShapeType::Box;
  // Size (1, 1, 1) at scale (2, 1, -4) gives (1, 0.5, 2); the centre below keeps the sign.
  s.halfExtents = glm::abs(size_ * scale) * 0.5f;
  s.position = center_ * scale;
  return s;
}

}  // namespace engine
