#pragma once
// VehicleBuilder: puts one vehicle into the scene from its design: the root object (tag
// "Vehicle", a Rigidbody, the VehicleController with the vehicle's tuning and its lamps,
// wheels and exhausts), the painted body, glass, trim, the four wheels, the glowing parts of
// the lamps (dark until the controller lights them; VehicleLamps adds the tail lights and keeps
// the lamps' light for the dark), the exhausts and the camera points.
//
// drivable: a car of the play scene, a dynamic body the controller drives. Otherwise a car on
// show (the menu scene's garage): its body is kinematic, so it stands where it is put.
#include <string>

#include <glm/vec3.hpp>

#include "content/vehicles/VehicleDesign.h"
#include "engine/render/Material.h"

namespace engine {
class GameObject;
class Transform;
class VehicleController;
}  // namespace engine

namespace content {

// The materials every vehicle shares (the paint is each vehicle's own).
struct VehicleMaterials {
  engine::MaterialPtr glass, trim, chrome, rubber, rim, headGlow, tailGlow, brakeGlow, reverseGlow;
  static VehicleMaterials Make();
};

struct BuiltVehicle {
  engine::GameObject* root = nullptr;
  engine::GameObject* body = nullptr;
  engine::VehicleController* controller = nullptr;
};

inline constexpr const char* kVehicleTag = "Vehicle";

BuiltVehicle BuildVehicle(const VehicleDesign& design, const VehicleMaterials& materials, engine::Transform* parent,
                          bool drivable);

}  // namespace content
