#pragma once
// The outer sizes of the five vehicles (assets/vehicles/dimensions.json), as the course checks
// see them: a box of width x length centred on the vehicle's origin, axles half a wheelbase in
// front of and behind that centre.
#include <filesystem>
#include <string>
#include <vector>

namespace content {

struct VehicleDimensions {
  int number = 0;
  std::string name;
  double width = 0.0;
  double length = 0.0;
  double wheelbase = 0.0;
  double height = 0.0;

  // How far the middle of the rear axle sits behind the centre of the body.
  double RearAxleOffset() const { return wheelbase * 0.5; }
};

// Throws CourseError naming the file and the field when the file is missing or malformed.
std::vector<VehicleDimensions> LoadVehicleDimensions(const std::filesystem::path& file);
// The default file under the assets folder.
std::filesystem::path VehicleDimensionsPath();

}  // namespace content
