#include "content/levels/VehicleDimensions.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "content/AssetPaths.h"
#include "content/levels/CourseError.h"

namespace content {

namespace {

double ReadMetres(const nlohmann::json& entry, const std::string& where, const char* key, double lo,
                  double hi) {
  if (!entry.contains(key)) throw CourseError(where + "." + key + ": missing");
  const auto& v = entry.at(key);
  if (!v.is_number()) throw CourseError(where + "." + key + ": expected a number");
  const double d = v.get<double>();
  if (!(d >= lo && d <= hi)) {
    throw CourseError(where + "." + key + ": " + std::to_string(d) + " is out of range [" +
                      std::to_string(lo) + ", " + std::to_string(hi) + "]");
  }
  return d;
}

}  // namespace

std::vector<VehicleDimensions> LoadVehicleDimensions(const std::filesystem::path& file) {
  const std::string fileName = file.filename().string();
  std::ifstream in(file);
  if (!in) throw CourseError(fileName + ": cannot be opened (" + file.string() + ")");
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception& e) {  // a syntax error, or a number out of range (1e400)
    throw CourseError(fileName + ": not valid JSON: " + e.what());
  }
  if (!doc.is_array() || doc.empty()) throw CourseError(fileName + ": expected a non-empty array of vehicles");
  std::vector<VehicleDimensions> vehicles;
  for (size_t i = 0; i < doc.size(); ++i) {
    const auto& entry = doc[i];
    const std::string where = fileName + ": [" + std::to_string(i) + "]";
    if (!entry.is_object()) throw CourseError(where + ": expected an object");
    VehicleDimensions v;
    if (!entry.contains("number") || !entry["number"].is_number_integer()) {
      throw CourseError(where + ".number: missing or not an integer");
    }
    v.number = entry["number"].get<int>();
    if (v.number != static_cast<int>(i) + 1) {
      throw CourseError(where + ".number: expected " + std::to_string(i + 1) + ", the vehicles in order");
    }
    if (!entry.contains("name") || !entry["name"].is_string() || entry["name"].get<std::string>().empty()) {
      throw CourseError(where + ".name: missing or empty");
    }
    v.name = entry["name"].get<std::string>();
    v.width = ReadMetres(entry, where, "width", 1.0, 3.0);
    v.length = ReadMetres(entry, where, "length", 2.0, 7.0);
    v.wheelbase = ReadMetres(entry, where, "wheelbase", 1.5, 4.5);
    v.height = ReadMetres(entry, where, "height", 0.8, 3.0);
    if (v.wheelbase >= v.length) throw CourseError(where + ".wheelbase: must be shorter than the length");
    vehicles.push_back(v);
  }
  return vehicles;
}

std::filesystem::path VehicleDimensionsPath() { return AssetPath("vehicles/dimensions.json"); }

}  // namespace content
