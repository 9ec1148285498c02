/*
 * Derives the HUD's gear letter and whole-number speed from a car's state; the VehicleController
 * overload only gathers the inputs for the other one.
 */
#include "game/vehicles/GearName.h"

#include <cmath>

#include "engine/vehicle/VehicleController.h"

namespace game {

const char* GearName(engine::EngineState engine, bool reversing, float speedKmh, const engine::VehicleInputs& asked) {
  if (engine != engine::EngineState::Running) return "N";
  // In reverse the brake pedal is the one that drives (see VehicleDrivetrain).
  const float drive = reversing ? asked.brake : asked.throttle;
  // At 0.3 km/h with the driving pedal up this gives N; with it pressed, D or R shows before the
  // car gets going.
  if (std::abs(speedKmh) < kStandingKmh && drive <= 0.0f) return "N";
  return reversing ? "R" : "D";
}

const char* GearName(const engine::VehicleController& car) {
  return GearName(car.engineState(), car.reversing(), car.speedKmh(), car.mergedInputs());
}

int ShownSpeedKmh(const engine::VehicleController& car) {
  return static_cast<int>(std::lround(std::abs(car.speedKmh())));
}

}  // namespace game
