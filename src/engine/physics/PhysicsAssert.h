// Finite checks on every value that enters the physics. A NaN or an infinity handed to the
// world is the caller's misuse: it would spread through the solver and corrupt every body it
// touches, so it stops the program at the call that brought it in. Always on (ENGINE_REQUIRE):
// the checks cost nothing next to a step, and a release build is where such a value does the
// most harm.
#pragma once

#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Assert.h"

namespace engine::physics_detail {

inline bool IsFinite(float v) { return std::isfinite(v); }
inline bool IsFinite(const glm::vec3& v) { return IsFinite(v.x) && IsFinite(v.y) && IsFinite(v.z); }
inline bool IsFinite(const glm::quat& q) { return IsFinite(q.x) && IsFinite(q.y) && IsFinite(q.z) && IsFinite(q.w); }

}  // namespace engine::physics_detail

#define PHYSICS_ASSERT_FINITE(value)                                                                             \
  ENGINE_REQUIRE_WHAT(::engine::physics_detail::IsFinite(value), "'" #value "' is not finite (NaN or infinity)", \
                      "find where it was computed and guard the division or normalisation")

// A broken precondition of the physics API: a stale body id, a dynamic body without mass.
#define PHYSICS_ASSERT(condition, message) ENGINE_REQUIRE(condition, message)
