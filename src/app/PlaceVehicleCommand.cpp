#include "app/PlaceVehicleCommand.h"

#include "content/levels/VehiclePlacement.h"

namespace app {

std::optional<std::string> ParsePlaceVehicleArguments(const std::string& where, ScriptCommand& c) {
  if (!content::ParseVehiclePlacement(where)) return "WHERE must be cube, obstacle, start, bay or reverse, not '" + where + "'";
  c.name = where;
  return std::nullopt;
}

ScriptRunner::Outcome RunPlaceVehicleCommand(const ScriptCommand& c) {
  const std::string problem = content::PlaceVehicle(*content::ParseVehiclePlacement(c.name));
  if (problem.empty()) return {};
  return {ScriptRunner::Outcome::Kind::Failed, "the vehicle placed " + c.name, problem};
}

}  // namespace app
