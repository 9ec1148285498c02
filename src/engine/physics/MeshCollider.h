// MeshCollider: the convex hull of a set of points in the object's local space (the vertex
// positions of a mesh will do). Always convex: concave props are built from several colliders.
#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
 public:
  const std::vector<glm::vec3>& points() const { return points_; }
  void SetPoints(std::vector<glm::vec3> points);

  ShapeDef MakeShape(const glm::vec3& scale) const override;

 private:
  std::vector<glm::vec3> points_;
};

}  // namespace engine
