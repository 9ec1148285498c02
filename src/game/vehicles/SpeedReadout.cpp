/*
 * Refreshes the HUD's speed and gear texts from the selected car, falling back to 0 and N when
 * there is none.
 */
#include "game/vehicles/SpeedReadout.h"

#include <string>

#include "engine/vehicle/VehicleController.h"
#include "game/levels/SelectedVehicle.h"
#include "game/vehicles/GearName.h"

namespace game {

void SpeedReadout::LateUpdate() {
  engine::VehicleController* car = SelectedVehicle::Controller();
  const std::string speed = car ? std::to_string(ShownSpeedKmh(*car)) : "0";
  const char* gear = car ? GearName(*car) : "N";
  // Either text may be unset, and each is assigned only when its content differs.
  if (speedText && speedText->text != speed) speedText->text = speed;
  if (!gearText) return;
  if (gearText->text != gear) gearText->text = gear;
  gearText->color = gear[0] == 'R' ? reverseColour : gear[0] == 'D' ? driveColour : neutralColour;
}

}  // namespace game
