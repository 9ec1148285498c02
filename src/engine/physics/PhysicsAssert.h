// Finite checks on every value that enters the physics. A NaN or an infinity handed to the
// world is a programmer's bug: it would spread through the solver and corrupt every body it
// touches, so it stops the program at the call that brought it in. Always on: the checks cost
// nothing next to a step, and a release build is where such a value does the most harm.
#pragma once

#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::physics_detail {

[[noreturn]] void FailFinite(const char* what, const char* function);
[[noreturn]] void FailCheck(const char* message, const char* function);

inline bool IsFinite(float v) { return std::isfinite(v); }
inline bool IsFinite(const glm::vec3& v) { return IsFinite(v.x) && IsFinite(v.y) && IsFinite(v.z); }
inline bool IsFinite(const glm::quat& q) {
    return IsFinite(q.x) && IsFinite(q.y) && IsFinite(q.z) && IsFinite(q.w);
}

}  // namespace engine::physics_detail

#define PHYSICS_ASSERT_FINITE(value)                                      \
    do {                                                                  \
        if (!::engine::physics_detail::IsFinite(value))                   \
            ::engine::physics_detail::FailFinite(#value, __func__);       \
    } while (false)

// A broken precondition of the physics API: a stale body id, a dynamic body without mass.
#define PHYSICS_ASSERT(condition, message)                                \
    do {                                                                  \
        if (!(condition)) ::engine::physics_detail::FailCheck(message, __func__); \
    } while (false)
