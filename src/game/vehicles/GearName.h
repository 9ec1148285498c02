#pragma once
// The gear a player reads on the HUD, and the speed beside it. The gearbox counts gears 1..n
// and -1; a player thinks in D, N and R:
// - "N" with the engine not running, or standing still with no drive asked (the pedal that
//   drives in the gearbox's current direction is up);
// - "R" while the gearbox is in reverse;
// - "D" otherwise.
// The HUD and the scripts' state both read these, so they always agree.
#include "engine/vehicle/VehicleDrivetrain.h"
#include "engine/vehicle/VehicleInputs.h"

namespace engine {
class VehicleController;
}

namespace game {

// Below this a car reads as standing (km/h, either way).
inline constexpr float kStandingKmh = 0.5f;

const char* GearName(engine::EngineState engine, bool reversing, float speedKmh, const engine::VehicleInputs& asked);
const char* GearName(const engine::VehicleController& car);
// The whole km/h shown, whichever way the car rolls.
int ShownSpeedKmh(const engine::VehicleController& car);

}  // namespace game
