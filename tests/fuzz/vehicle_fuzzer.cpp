// The vehicle files: any bytes as dimensions.json (first byte even) or as a vehicle's own file
// (first byte odd). Each loader either returns what it promises or throws its one error.
#include <cmath>
#include <cstdlib>
#include <string>

#include "content/levels/CourseError.h"
#include "content/levels/VehicleDimensions.h"
#include "content/vehicles/VehicleDesign.h"
#include "engine/vehicle/VehicleTuning.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/FuzzScratch.h"

namespace {

void RequireOneLine(const std::string& message, const std::string& file) {
  FUZZ_REQUIRE(message.rfind(file, 0) == 0);
  FUZZ_REQUIRE(message.find('\n') == std::string::npos);
}

void Dimensions(const std::uint8_t* data, size_t size) {
  const auto file = fuzz::WriteScratchFile("dimensions.json", data, size);
  try {
    for (const content::VehicleDimensions& v : content::LoadVehicleDimensions(file)) {
      FUZZ_REQUIRE(!v.name.empty());
      FUZZ_REQUIRE(v.width >= 1.0 && v.width <= 3.0 && v.wheelbase < v.length);
    }
  } catch (const content::CourseError& e) {
    RequireOneLine(e.what(), "dimensions.json");
  }
}

void Vehicle(const std::uint8_t* data, size_t size) {
  const auto file = fuzz::WriteScratchFile("hatchback.json", data, size);
  // The first car of the roster gives the sizes a design file is read against.
  static const content::VehicleDimensions first =
      content::LoadVehicleDimensions(content::VehicleDimensionsPath()).at(0);
  try {
    const content::VehicleDesign design = content::LoadVehicleDesign(
        file, first.number, first.name, static_cast<float>(first.width), static_cast<float>(first.length),
        static_cast<float>(first.wheelbase), static_cast<float>(first.height));
    FUZZ_REQUIRE(design.paints.size() == static_cast<size_t>(content::kPaintCount));
    FUZZ_REQUIRE(engine::CheckTuning(design.tuning).empty());
    FUZZ_REQUIRE(design.steeringWheel.spokes >= 2 && design.steeringWheel.spokes <= 4);
  } catch (const content::VehicleDesignError& e) {
    RequireOneLine(e.what(), "hatchback.json");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  if (size == 0) return 0;
  if (data[0] % 2 == 0)
    Dimensions(data + 1, size - 1);
  else
    Vehicle(data + 1, size - 1);
  return 0;
}
