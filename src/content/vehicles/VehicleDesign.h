#pragma once
// VehicleDesign: what the files of a vehicle say about it. assets/vehicles/dimensions.json gives
// the five outer sizes (the courses are checked against them); assets/vehicles/<model>.json
// gives the rest of each vehicle:
//
//   {"format": 1, "number": 1, "name": "Hatchback", "model": "hatchback",
//    "archetype": "compact",
//    "tuning": {"mass": 1150, "maxSteerAngle": 37},
//    "steeringWheel": {"rim": "#2B2F36", "spokes": 3, "accent": "#E53935"},
//    "paints": [{"name": "Tomato", "colour": "#E53935"}, ... seven of them]}
//
// - archetype: compact, sedan, suv, pickup or sports (VehicleTuning.h); the tuning starts from
//   it, is fitted to the vehicle's outer size, then takes the numbers under "tuning" by field
//   name (any scalar field of VehicleTuning).
// - model: which body the vehicle builder makes (hatchback, sedan, suv, pickup, sports).
// - Loading throws VehicleDesignError, whose message names the file and the field.
#include <filesystem>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "content/ContentError.h"
#include "engine/vehicle/VehicleTuning.h"

namespace content {

class VehicleDesignError : public ContentError {
 public:
  using ContentError::ContentError;
};

enum class VehicleModel { Hatchback, Sedan, Suv, Pickup, Sports };

struct PaintSpec {
  std::string name;
  glm::vec4 colour{1.0f};
};

struct SteeringWheelSpec {
  glm::vec4 rim{0.17f, 0.18f, 0.21f, 1.0f};
  glm::vec4 accent{0.9f, 0.2f, 0.2f, 1.0f};
  int spokes = 3;
  bool flatBottom = false;
};

struct VehicleDesign {
  int number = 0;
  std::string name;
  VehicleModel model = VehicleModel::Sedan;
  // Outer size, metres.
  float width = 0.0f, length = 0.0f, wheelbase = 0.0f, height = 0.0f;
  engine::VehicleTuning tuning;
  SteeringWheelSpec steeringWheel;
  std::vector<PaintSpec> paints;  // seven
};

inline constexpr int kVehicleCount = 5;
inline constexpr int kPaintCount = 7;

// The five vehicles in number order, from the assets folder.
std::vector<VehicleDesign> LoadVehicleDesigns();
// One vehicle's file, with its outer size already known.
VehicleDesign LoadVehicleDesign(const std::filesystem::path& file, int number, const std::string& name, float width,
                                float length, float wheelbase, float height);
// The file of vehicle `number` (1..5) under the assets folder.
std::filesystem::path VehicleDesignPath(int number);

// "#RRGGBB" as a colour; throws VehicleDesignError naming `where` otherwise.
glm::vec4 ParseColour(const std::string& text, const std::string& where);

}  // namespace content
