// SphereCollider: a sphere of `radius` centred at `center` (the object's local space). A
// non-uniform scale takes its largest axis.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  glm::vec3 center() const { return center_; }
  void SetCenter(const glm::vec3& value);
  float radius() const { return radius_; }
  void SetRadius(float value);

  ShapeDef MakeShape(const glm::vec3& scale) const override;

 private:
  glm::vec3 center_{0.0f};
  float radius_ = 0.5f;
};

}  // namespace engine
