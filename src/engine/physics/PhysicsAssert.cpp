/*
 * Both functions print what failed and in which function to stderr, then abort, so neither returns
 * to its caller.
 */
#include "engine/physics/PhysicsAssert.h"

#include <cstdio>
#include <cstdlib>

namespace engine::physics_detail {

void FailFinite(const char* what, const char* function) {
    std::fprintf(stderr,
                 "physics: '%s' passed to %s is not finite (NaN or infinity); "
                 "find where it was computed and guard the division or normalisation\n",
                 what, function);
    // Abort runs no destructors, so the state stays as it was at the failure.
    std::abort();
}

void FailCheck(const char* message, const char* function) {
    std::fprintf(stderr, "physics: %s (in %s)\n", message, function);
    std::abort();
}

}  // namespace engine::physics_detail
