/*
 * Ties a vehicle's stored colour number to the material on its body. The number lives in
 * PreferenceManager under vehicleName, not in the object, and painting does not store it.
 */
#include "game/vehicles/Vehicle.h"

#include "engine/render/MeshRenderer.h"
#include "game/core/PreferenceManager.h"

namespace game {

int Vehicle::VehicleColorSelected() const { return PreferenceManager::VehicleColorSelected(vehicleName); }

void Vehicle::SetVehicleColorSelected(int value) const {
  PreferenceManager::SetVehicleColorSelected(vehicleName, value);
}

const engine::MaterialPtr* Vehicle::ColorMaterial(int colorNumber) const {
  // Checked first because the fallback to colour 1 needs at least one entry: with seven colours, 9
  // becomes 1 and gives index 0.
  if (vehicleColors.empty()) return nullptr;
  // The game writes 1..7 only; anything else (an edited store) shows the first colour.
  if (colorNumber < 1 || colorNumber > static_cast<int>(vehicleColors.size())) colorNumber = 1;
  return &vehicleColors[static_cast<size_t>(colorNumber - 1)];
}

void Vehicle::Paint(int colorNumber) const {
  engine::GameObject* body = vehcileBody.get();
  const engine::MaterialPtr* paint = ColorMaterial(colorNumber);
  if (!body || !paint) return;
  if (auto* renderer = body->GetComponent<engine::MeshRenderer>()) renderer->SetSharedMaterial(*paint);
}

}  // namespace game
