// CapsuleCollider: a capsule of `radius` and total `height` (caps included) along `direction`
// (0 = X, 1 = Y, 2 = Z), centred at `center` (the object's local space).
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    glm::vec3 center() const { return center_; }
    void SetCenter(const glm::vec3& value);
    float radius() const { return radius_; }
    void SetRadius(float value);
    float height() const { return height_; }
    void SetHeight(float value);
    int direction() const { return direction_; }
    void SetDirection(int axis);  // 0, 1 or 2

    ShapeDef MakeShape(const glm::vec3& scale) const override;

private:
    glm::vec3 center_{0.0f};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
