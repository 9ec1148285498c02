#pragma once
// The test-only `place-vehicle cube|obstacle|start|bay|reverse` automation command: puts the selected
// vehicle of the running level down at rest over the passing cube, against an obstacle or on
// the level's start (content/levels/VehiclePlacement.h), so a script can pass or fail a level
// without driving it. Fails outside a level.
#include <optional>
#include <string>

#include "app/ScriptCommand.h"
#include "app/ScriptRunner.h"

namespace app {

// Keeps the place in c.name; the problem with the word otherwise.
std::optional<std::string> ParsePlaceVehicleArguments(const std::string& where, ScriptCommand& c);

ScriptRunner::Outcome RunPlaceVehicleCommand(const ScriptCommand& c);

}  // namespace app
