/*
 * Looks up the selected vehicle through VehicleManager on each call and stores nothing between
 * calls. The object and the texture come from the vehicle's record, while the controller and the
 * two actions go to the roster directly; without a roster the actions do nothing.
 */
#include "game/levels/SelectedVehicle.h"

#include "engine/core/GameObject.h"
#include "engine/vehicle/VehicleController.h"
#include "game/vehicles/VehicleManager.h"

namespace game {

namespace {

// Null without a roster or when the roster returns no vehicle, so callers check this one result.
Vehicle* Record() {
  auto roster = VehicleManager::Instance();
  return roster ? roster->SelectedVehicle() : nullptr;
}

}  // namespace

engine::GameObject* SelectedVehicle::Object() {
  Vehicle* vehicle = Record();
  return vehicle ? vehicle->vehcile.get() : nullptr;
}

engine::VehicleController* SelectedVehicle::Controller() {
  auto roster = VehicleManager::Instance();
  return roster ? roster->SelectedVehicleController() : nullptr;
}

engine::TexturePtr SelectedVehicle::SteeringWheelTexture() {
  Vehicle* vehicle = Record();
  return vehicle ? vehicle->steeringWheelTexture : nullptr;
}

void SelectedVehicle::SetVehicleControls() {
  if (auto roster = VehicleManager::Instance()) roster->SetVehicleControls();
}

void SelectedVehicle::StartEngine() {
  if (auto roster = VehicleManager::Instance()) roster->StartEngine();
}

}  // namespace game
