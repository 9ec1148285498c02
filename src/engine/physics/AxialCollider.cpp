/*
 * Keeps the dimensions of a shape along an axis; each setter stores its value before calling
 * ShapeChanged, and MakeShape derives the scaled shape from them.
 */
#include "engine/physics/AxialCollider.h"

#include <algorithm>

#include "engine/physics/PhysicsAssert.h"

namespace engine {

void AxialCollider::SetCenter(const glm::vec3& value) {
  PHYSICS_ASSERT_FINITE(value);
  center_ = value;
  ShapeChanged();
}

void AxialCollider::SetRadius(float value) {
  PHYSICS_ASSERT_FINITE(value);
  radius_ = value;
  ShapeChanged();
}

void AxialCollider::SetHeight(float value) {
  PHYSICS_ASSERT_FINITE(value);
  height_ = value;
  ShapeChanged();
}

void AxialCollider::SetDirection(int axis) {
  // MakeShape indexes the scale with this, so it must stay within 0..2.
  direction_ = std::clamp(axis, 0, 2);
  ShapeChanged();
}

ShapeDef AxialCollider::MakeShape(const glm::vec3& scale) const {
  const glm::vec3 s = glm::abs(scale);
  // The remainder picks the other two axes: direction 1 with scale (2, 3, 4) compares 4 and 2, so
  // radius 0.5 becomes 2.
  const float across = std::max(s[(direction_ + 1) % 3], s[(direction_ + 2) % 3]);
  ShapeDef def = DefaultShapeDef();
  def.type = type_;
  def.radius = radius_ * across;
  def.height = height_ * s[direction_];
  def.axis = direction_;
  def.position = center_ * scale;
  return def;
}

}  // namespace engine
