/*
 * Stores a capsule's dimensions and passes them through ScaleAlongAxis when MakeShape is called;
 * each setter ends in ShapeChanged.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/physics/AxisShape.h"
#include "engine/physics/PhysicsAssert.h"

namespace engine {

void CapsuleCollider::SetCenter(const glm::vec3& value) {
    PHYSICS_ASSERT_FINITE(value);
    center_ = value;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float value) {
    PHYSICS_ASSERT_FINITE(value);
    radius_ = value;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    PHYSICS_ASSERT_FINITE(value);
    height_ = value;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    // Out-of-range axes are pulled to the nearest valid one: 5 becomes 2, -1 becomes 0.
    direction_ = std::clamp(axis, 0, 2);
    ShapeChanged();
}

ShapeDef CapsuleCollider::MakeShape(const glm::vec3& scale) const {
    // Along Y with scale (1, 2, 3), radius 0.5 becomes 1.5 and height 2 becomes 4.
    const physics_detail::AxisScale scaled = physics_detail::ScaleAlongAxis(scale, direction_, radius_, height_);
    ShapeDef def = DefaultShapeDef();
    def.type = ShapeType::Capsule;
    def.radius = scaled.radius;
    def.height = scaled.height;
    def.axis = direction_;
    // Uses the signed scale, so a mirrored object mirrors the offset too.
    def.position = center_ * scale;
    return def;
}

}  // namespace engine
