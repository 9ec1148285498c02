// AxialCollider: the colliders that are a `radius` and a `height` along `direction` (0 = X,
// 1 = Y, 2 = Z), centred at `center` (the object's local space). Capsules and cylinders differ
// only in the shape they hand to the physics and in their default height.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class AxialCollider : public Collider {
 public:
  glm::vec3 center() const { return center_; }
  void SetCenter(const glm::vec3& value);
  float radius() const { return radius_; }
  void SetRadius(float value);
  float height() const { return height_; }
  void SetHeight(float value);
  int direction() const { return direction_; }
  void SetDirection(int axis);  // 0, 1 or 2

  // Scaled like any round shape along an axis: the height takes the scale along the axis,
  // the radius the larger of the other two.
  ShapeDef MakeShape(const glm::vec3& scale) const override;

 protected:
  AxialCollider(ShapeType type, float height) : type_(type), height_(height) {}

 private:
  ShapeType type_;
  glm::vec3 center_{0.0f};
  float radius_ = 0.5f;
  float height_;
  int direction_ = 1;
};

}  // namespace engine
