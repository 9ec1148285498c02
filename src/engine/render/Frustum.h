#pragma once
// Frustum: the six planes of a view-projection matrix, for culling boxes and spheres.
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Mesh.h"

namespace engine {

struct Frustum {
  glm::vec4 planes[6];  // inward normals: dot(n, p) + d >= 0 inside

  static Frustum FromMatrix(const glm::mat4& viewProj);
  bool Intersects(const Bounds& box) const;
  bool Intersects(const glm::vec3& center, float radius) const;
};

}  // namespace engine
