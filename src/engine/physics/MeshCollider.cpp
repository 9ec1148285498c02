/*
 * Stores the points of a convex hull and hands out a scaled copy of them as a shape definition.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/physics/PhysicsAssert.h"

namespace engine {

void MeshCollider::SetPoints(std::vector<glm::vec3> points) {
  for (const glm::vec3& p : points) PHYSICS_ASSERT_FINITE(p);
  points_ = std::move(points);
  ShapeChanged();
}

ShapeDef MeshCollider::MakeShape(const glm::vec3& scale) const {
  ShapeDef def = DefaultShapeDef();
  def.type = ShapeType::ConvexHull;
  def.points.reserve(points_.size());
  // Scaled per axis into the copy; points_ keeps its unscaled local values.
  for (const glm::vec3& p : points_) def.points.push_back(p * scale);
  return def;
}

}  // namespace engine
