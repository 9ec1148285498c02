/*
 * Keeps a sphere's centre and radius, reports each change through ShapeChanged, and turns both
 * into a ShapeDef for a given scale.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/physics/PhysicsAssert.h"

namespace engine {

void SphereCollider::SetCenter(const glm::vec3& value) {
  PHYSICS_ASSERT_FINITE(value);
  center_ = value;
  ShapeChanged();
}

void SphereCollider::SetRadius(float value) {
  PHYSICS_ASSERT_FINITE(value);
  radius_ = value;
  ShapeChanged();
}

ShapeDef SphereCollider::MakeShape(const glm::vec3& scale) const {
  const glm::vec3 s = glm::abs(scale);
  ShapeDef def = DefaultShapeDef();
  def.type = ShapeType::Sphere;
  def.radius = radius_ * glm::max(s.x, glm::max(s.y, s.z));
  // Uses the signed scale, unlike the radius, so mirroring moves the centre across.
  def.position = center_ * scale;
  return def;
}

}  // namespace engine
