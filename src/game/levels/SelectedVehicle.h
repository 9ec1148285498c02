#pragma once
// SelectedVehicle: the vehicle the player drives in the play scene, found afresh through the
// roster at each call (element "VEHICLE_SELECTED" - 1 of VehicleManager's vehicles), so a
// screen never holds on to a vehicle of a scene that has gone.
//
// Each returns nullptr while there is no roster (the menu scene between loads) or the
// record names no object.
#include "engine/render/Texture.h"

namespace engine {
class GameObject;
class VehicleController;
}  // namespace engine

namespace game {

class SelectedVehicle {
 public:
  SelectedVehicle() = delete;

  // The vehicle's root object (`vehcile` of its record).
  static engine::GameObject* Object();
  // The vehicle controller on that object.
  static engine::VehicleController* Controller();
  // The record's `steeringWheelTexture`.
  static engine::TexturePtr SteeringWheelTexture();

  // The roster's SetVehicleControls and StartEngine, when there is a roster.
  static void SetVehicleControls();
  static void StartEngine();
};

}  // namespace game
