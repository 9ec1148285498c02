#pragma once
// VehiclePlacement: test-only moves of the selected vehicle in a running level, for the
// automation scripts' `place-vehicle` command. They put the vehicle down at rest:
//
// - cube:     its centre over the passing cube, facing the way the reference route ends;
// - obstacle: beside one of the course's obstacles, its flank 5 cm into it (a cone or another
//             small one when the course has one), so the contact begins at once;
// - start:    on the level's start;
// - bay:      in the parking area short of the passing cube (its centre a quarter of the bay's
//             length from the cube along the bay, at the end the route comes in by), facing as
//             the route ends;
// - reverse:  where the reference route's reverse leg begins, facing as the route does there
//             (a course whose route has no reverse leg refuses it).
//
// A player can do none of this; the game itself never calls it.
#include <optional>
#include <string>
#include <string_view>

namespace content {

enum class VehiclePlacement { Cube, Obstacle, Start, Bay, Reverse };

std::optional<VehiclePlacement> ParseVehiclePlacement(std::string_view word);

// Empty when done; otherwise why it could not be (no level being played, say). turnDegrees
// stands the vehicle that far off the place's heading, clockwise seen from above.
std::string PlaceVehicle(VehiclePlacement where, double turnDegrees = 0.0);

}  // namespace content
