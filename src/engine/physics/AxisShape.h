// The scaling rule shared by the round shapes along an axis (capsules, cylinders): the height
// takes the scale along the axis, the radius the larger of the other two.
#pragma once

#include <algorithm>

#include <glm/glm.hpp>

namespace engine::physics_detail {

struct AxisScale {
    float radius;
    float height;
};

inline AxisScale ScaleAlongAxis(const glm::vec3& scale, int axis, float radius, float height) {
    const glm::vec3 s = glm::abs(scale);
    const int a = std::clamp(axis, 0, 2);
    const float across = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
    return {radius * across, height * s[a]};
}

}  // namespace engine::physics_detail
