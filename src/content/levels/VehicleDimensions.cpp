/*
 * Reads the vehicles' sizes from a JSON array and checks each entry before accepting it. Failures
 * go through the reader's dialect, which raises CourseError, so a caller gets the complete list or
 * none of it. Entries must be numbered from 1 in file order; that lets other code find vehicle n
 * at index n - 1.
 */
#include "content/levels/VehicleDimensions.h"

#include "content/AssetPaths.h"
#include "content/JsonReader.h"
#include "content/levels/CourseError.h"

namespace content {

namespace {

constexpr JsonDialect kDimensionsFile{": ", ": ", &RaiseAs<CourseError>};

}  // namespace

std::vector<VehicleDimensions> LoadVehicleDimensions(const std::filesystem::path& file) {
  const nlohmann::json doc = ReadJsonFile(file, kDimensionsFile);
  const JsonNode root(doc, file.filename().string(), kDimensionsFile);
  if (!root.IsArray() || root.Size() == 0) root.Fail("expected a non-empty array of vehicles");
  std::vector<VehicleDimensions> vehicles;
  for (size_t i = 0; i < root.Size(); ++i) {
    const JsonNode entry = root.Element(i);
    if (!entry.IsObject()) entry.Fail("expected an object");
    VehicleDimensions v;
    const JsonNode number = entry.Child("number");
    if (!number.IsInteger()) number.Fail("missing or not an integer");
    // Compared as JSON numbers: a number past an int's range must not wrap onto the right one.
    if (number.value() != i + 1) number.Fail("expected " + std::to_string(i + 1) + ", the vehicles in order");
    v.number = static_cast<int>(i) + 1;
    const JsonNode name = entry.Child("name");
    if (!name.IsString() || name.value().get<std::string>().empty()) name.Fail("missing or empty");
    v.name = name.value().get<std::string>();
    // The two arguments are the limits accepted for the field, so a width entered as 1850 instead
    // of 1.85 is refused.
    v.width = entry.Field("width").Number(1.0, 3.0);
    v.length = entry.Field("length").Number(2.0, 7.0);
    v.wheelbase = entry.Field("wheelbase").Number(1.5, 4.5);
    v.height = entry.Field("height").Number(0.8, 3.0);
    // The single ranges overlap: a wheelbase of 4.0 and a length of 3.5 each pass alone, yet the
    // axles would lie outside the body. Hence this check across both fields.
    if (v.wheelbase >= v.length) entry.Child("wheelbase").Fail("must be shorter than the length");
    vehicles.push_back(v);
  }
  return vehicles;
}

std::filesystem::path VehicleDimensionsPath() { return AssetPath("vehicles/dimensions.json"); }

}  // namespace content
