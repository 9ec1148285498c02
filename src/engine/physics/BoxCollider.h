// BoxCollider: a box of `size` (metres, before the object's scale) centred at `center`
// (the object's local space).
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  glm::vec3 center() const { return center_; }
  void SetCenter(const glm::vec3& value);
  glm::vec3 size() const { return size_; }
  void SetSize(const glm::vec3& value);

  ShapeDef MakeShape(const glm::vec3& scale) const override;

 private:
  glm::vec3 center_{0.0f};
  glm::vec3 size_{1.0f};
};

}  // namespace engine
