/*
 * Checks the words of a place-vehicle line into a command, then carries that command out,
 * reporting any problem as a failed outcome.
 */
#include "app/PlaceVehicleCommand.h"
#include "app/DecimalText.h"

#include <charconv>
#include <cmath>

#include "content/levels/VehiclePlacement.h"

namespace app {

std::optional<std::string> ParsePlaceVehicleArguments(const std::string& where, const std::optional<std::string>& turn,
                                                      ScriptCommand& c) {
  if (!content::ParseVehiclePlacement(where))
    return "WHERE must be cube, obstacle, start, bay or reverse, not '" + where + "'";
  double degrees = 0.0;
  if (turn) {
    // Both ends, -180 and 180, are accepted. c is filled only after both words pass.
    if (!ParseDecimal(*turn, degrees) || std::fabs(degrees) > 180.0)
      return "TURN_DEGREES must be a number of degrees from -180 to 180, not '" + *turn + "'";
  }
  c.name = where;
  c.numbers = {degrees};
  return std::nullopt;
}

ScriptRunner::Outcome RunPlaceVehicleCommand(const ScriptCommand& c) {
  const double turn = c.numbers.empty() ? 0.0 : c.numbers[0];
  // The dereference relies on ParsePlaceVehicleArguments having accepted this name earlier;
  // PlaceVehicle answers with an empty text on success.
  const std::string problem = content::PlaceVehicle(*content::ParseVehiclePlacement(c.name), turn);
  if (problem.empty()) return {};
  return {ScriptRunner::Outcome::Kind::Failed, "the vehicle placed " + c.name, problem};
}

}  // namespace app
