#pragma once
// The test-only `place-vehicle cube|obstacle|start|bay|reverse [TURN_DEGREES]` automation command:
// puts the selected vehicle of the running level down at rest over the passing cube, against an
// obstacle, on the level's start, in the bay short of the spot or where the reverse leg begins
// (content/levels/VehiclePlacement.h), so a script can pass or fail a level without driving it;
// a turn stands it that far off its heading (a crooked park). Fails outside a level.
#include <optional>
#include <string>

#include "app/ScriptCommand.h"
#include "app/ScriptRunner.h"

namespace app {

// Keeps the place in c.name and the turn (degrees clockwise seen from above, 0 when not given)
// in c.numbers; the problem with the words otherwise.
std::optional<std::string> ParsePlaceVehicleArguments(const std::string& where, const std::optional<std::string>& turn,
                                                      ScriptCommand& c);

ScriptRunner::Outcome RunPlaceVehicleCommand(const ScriptCommand& c);

}  // namespace app
