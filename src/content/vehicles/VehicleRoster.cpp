/*
 * Creates the vehicles of a scene and the VehicleManager that lists them. Each design becomes a
 * built object, placed at its spot, and a record holding its objects, wheel texture and paints.
 * The shared materials are made once, before the loop, and serve every vehicle.
 */
#include <string>

#include "content/vehicles/VehicleArt.h"
#include "content/vehicles/VehicleBuilder.h"
#include "content/vehicles/VehicleScene.h"
#include "content/vehicles/VehicleDesign.h"
#include "engine/core/GameObject.h"
#include "game/vehicles/VehicleManager.h"

namespace content {

std::vector<VehiclePose> GarageSpots() {
  // In the bays of the lot's front row, noses towards the menu camera.
  std::vector<VehiclePose> spots;
  // Spots are 3 units apart and centred on x = 0: -6, -3, 0, 3, 6. A yaw of 180 faces +Z.
  for (int i = 0; i < kVehicleCount; ++i) spots.push_back({{-6.0f + 3.0f * static_cast<float>(i), 0.0f, 2.0f}, 180.0f});
  return spots;
}

game::VehicleManager* BuildVehicleRoster(bool drivable, const std::vector<VehiclePose>& spots) {
  const std::vector<VehicleDesign> designs = LoadVehicleDesigns();
  const VehicleMaterials materials = VehicleMaterials::Make();
  auto* roster = engine::GameObject::Create("VehicleManager")->AddComponent<game::VehicleManager>();
  for (size_t i = 0; i < designs.size(); ++i) {
    const VehicleDesign& design = designs[i];
    BuiltVehicle built = BuildVehicle(design, materials, nullptr, drivable);
    // With fewer spots than designs, the remaining vehicles stay where BuildVehicle left them.
    if (i < spots.size()) {
      built.root->transform().SetPosition(spots[i].position);
      built.root->transform().SetEulerAngles({0.0f, spots[i].yaw, 0.0f});
    }
    game::Vehicle record;
    record.vehicleName = design.name;
    record.vehcile = built.root;
    record.vehcileBody = built.body;
    record.steeringWheelTexture = SteeringWheelTexture(design.name, design.steeringWheel);
    // Both lists grow together, so one index selects a paint's material and its swatch.
    for (const PaintSpec& paint : design.paints) {
      record.vehicleColors.push_back(PaintMaterial(design.name, paint));
      record.vehicleColorsSprites.push_back(PaintSwatch(design.name, paint));
    }
    roster->vehicles.push_back(std::move(record));
  }
  RegisterVehicleSnapshot();
  return roster;
}

}  // namespace content
