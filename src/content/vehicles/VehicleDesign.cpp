#include "content/vehicles/VehicleDesign.h"

#include <cmath>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "content/AssetPaths.h"
#include "content/levels/CourseError.h"
#include "content/levels/VehicleDimensions.h"

namespace content {

namespace {

using engine::VehicleTuning;
using Json = nlohmann::json;

const char* const kFiles[kVehicleCount] = {"hatchback.json", "sedan.json", "suv.json", "pickup.json", "sports.json"};

// The scalar fields a file may set, by their names in VehicleTuning.
const std::map<std::string, float VehicleTuning::*>& TuningFields() {
  static const std::map<std::string, float VehicleTuning::*> fields = {
      {"mass", &VehicleTuning::mass},
      {"linearDamping", &VehicleTuning::linearDamping},
      {"angularDamping", &VehicleTuning::angularDamping},
      {"dragArea", &VehicleTuning::dragArea},
      {"suspensionLength", &VehicleTuning::suspensionLength},
      {"suspensionTravel", &VehicleTuning::suspensionTravel},
      {"suspensionFrequency", &VehicleTuning::suspensionFrequency},
      {"dampingCompression", &VehicleTuning::dampingCompression},
      {"dampingRelaxation", &VehicleTuning::dampingRelaxation},
      {"rollInfluence", &VehicleTuning::rollInfluence},
      {"tyreGrip", &VehicleTuning::tyreGrip},
      {"rollingResistance", &VehicleTuning::rollingResistance},
      {"antiLockLimit", &VehicleTuning::antiLockLimit},
      {"idleRpm", &VehicleTuning::idleRpm},
      {"maxRpm", &VehicleTuning::maxRpm},
      {"launchRpm", &VehicleTuning::launchRpm},
      {"engineBrakeTorque", &VehicleTuning::engineBrakeTorque},
      {"rpmResponse", &VehicleTuning::rpmResponse},
      {"engineStartDuration", &VehicleTuning::engineStartDuration},
      {"reverseRatio", &VehicleTuning::reverseRatio},
      {"finalDrive", &VehicleTuning::finalDrive},
      {"drivetrainEfficiency", &VehicleTuning::drivetrainEfficiency},
      {"upshiftRpm", &VehicleTuning::upshiftRpm},
      {"downshiftRpm", &VehicleTuning::downshiftRpm},
      {"shiftTime", &VehicleTuning::shiftTime},
      {"frontDriveShare", &VehicleTuning::frontDriveShare},
      {"maxSpeedKmh", &VehicleTuning::maxSpeedKmh},
      {"maxReverseSpeedKmh", &VehicleTuning::maxReverseSpeedKmh},
      {"standstillSpeed", &VehicleTuning::standstillSpeed},
      {"reverseEngageDelay", &VehicleTuning::reverseEngageDelay},
      {"brakeForce", &VehicleTuning::brakeForce},
      {"frontBrakeShare", &VehicleTuning::frontBrakeShare},
      {"handbrakeForce", &VehicleTuning::handbrakeForce},
      {"holdSpeed", &VehicleTuning::holdSpeed},
      {"maxSteerAngle", &VehicleTuning::maxSteerAngle},
      {"highSpeedSteerAngle", &VehicleTuning::highSpeedSteerAngle},
      {"steerFadeStartKmh", &VehicleTuning::steerFadeStartKmh},
      {"steerFadeEndKmh", &VehicleTuning::steerFadeEndKmh},
      {"ackermann", &VehicleTuning::ackermann},
      {"steerRate", &VehicleTuning::steerRate},
      {"steerReturnRate", &VehicleTuning::steerReturnRate},
      {"throttleRate", &VehicleTuning::throttleRate},
      {"brakeRate", &VehicleTuning::brakeRate},
      {"pedalReleaseRate", &VehicleTuning::pedalReleaseRate},
      {"enginePitchIdle", &VehicleTuning::enginePitchIdle},
      {"enginePitchMax", &VehicleTuning::enginePitchMax},
      {"engineVolumeIdle", &VehicleTuning::engineVolumeIdle},
      {"engineVolumeMax", &VehicleTuning::engineVolumeMax},
  };
  return fields;
}

VehicleTuning Archetype(const std::string& name, const std::string& where) {
  if (name == "compact") return engine::CompactCarTuning();
  if (name == "sedan") return engine::SedanTuning();
  if (name == "suv") return engine::SuvTuning();
  if (name == "pickup") return engine::PickupTuning();
  if (name == "sports") return engine::SportsCarTuning();
  throw VehicleDesignError(where + ": unknown archetype '" + name + "' (compact, sedan, suv, pickup or sports)");
}

VehicleModel Model(const std::string& name, const std::string& where) {
  if (name == "hatchback") return VehicleModel::Hatchback;
  if (name == "sedan") return VehicleModel::Sedan;
  if (name == "suv") return VehicleModel::Suv;
  if (name == "pickup") return VehicleModel::Pickup;
  if (name == "sports") return VehicleModel::Sports;
  throw VehicleDesignError(where + ": unknown model '" + name + "' (hatchback, sedan, suv, pickup or sports)");
}

const Json& Field(const Json& obj, const char* key, const std::string& where) {
  if (!obj.contains(key)) throw VehicleDesignError(where + "." + key + ": missing");
  return obj.at(key);
}

std::string Text(const Json& obj, const char* key, const std::string& where) {
  const Json& v = Field(obj, key, where);
  if (!v.is_string() || v.get<std::string>().empty())
    throw VehicleDesignError(where + "." + key + ": expected a non-empty text");
  return v.get<std::string>();
}

Json ReadJson(const std::filesystem::path& file) {
  const std::string fileName = file.filename().string();
  std::ifstream in(file);
  if (!in) throw VehicleDesignError(fileName + ": cannot be opened (" + file.string() + ")");
  try {
    return Json::parse(in);
  } catch (const Json::exception& e) {  // a syntax error, or a number out of range (1e400)
    throw VehicleDesignError(fileName + ": not valid JSON: " + e.what());
  }
}

SteeringWheelSpec ReadSteeringWheel(const Json& obj, const std::string& where) {
  SteeringWheelSpec s;
  if (!obj.is_object()) throw VehicleDesignError(where + ": expected an object");
  s.rim = ParseColour(Text(obj, "rim", where), where + ".rim");
  s.accent = ParseColour(Text(obj, "accent", where), where + ".accent");
  const Json& spokes = Field(obj, "spokes", where);
  if (!spokes.is_number_integer() || spokes.get<int>() < 2 || spokes.get<int>() > 4)
    throw VehicleDesignError(where + ".spokes: expected 2, 3 or 4");
  s.spokes = spokes.get<int>();
  if (obj.contains("flatBottom")) {
    if (!obj["flatBottom"].is_boolean()) throw VehicleDesignError(where + ".flatBottom: expected true or false");
    s.flatBottom = obj["flatBottom"].get<bool>();
  }
  return s;
}

}  // namespace

glm::vec4 ParseColour(const std::string& text, const std::string& where) {
  if (text.size() != 7 || text[0] != '#') throw VehicleDesignError(where + ": expected a colour as #RRGGBB");
  unsigned value = 0;
  for (size_t i = 1; i < 7; ++i) {
    const char c = text[i];
    unsigned digit = 0;
    if (c >= '0' && c <= '9') digit = static_cast<unsigned>(c - '0');
    else if (c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
    else throw VehicleDesignError(where + ": expected a colour as #RRGGBB");
    value = value * 16 + digit;
  }
  return {static_cast<float>((value >> 16) & 0xff) / 255.0f, static_cast<float>((value >> 8) & 0xff) / 255.0f,
          static_cast<float>(value & 0xff) / 255.0f, 1.0f};
}

std::filesystem::path VehicleDesignPath(int number) {
  if (number < 1 || number > kVehicleCount) return {};
  return AssetPath(std::string("vehicles/") + kFiles[number - 1]);
}

VehicleDesign LoadVehicleDesign(const std::filesystem::path& file, int number, const std::string& name, float width,
                            float length, float wheelbase, float height) {
  const std::string fileName = file.filename().string();
  const Json doc = ReadJson(file);
  if (!doc.is_object()) throw VehicleDesignError(fileName + ": expected an object");
  const Json& format = Field(doc, "format", fileName);
  if (!format.is_number_integer() || format.get<int>() != 1) throw VehicleDesignError(fileName + ".format: expected 1");

  VehicleDesign design;
  const Json& n = Field(doc, "number", fileName);
  if (!n.is_number_integer() || n.get<int>() != number)
    throw VehicleDesignError(fileName + ".number: expected " + std::to_string(number));
  design.number = number;
  design.name = Text(doc, "name", fileName);
  if (design.name != name)
    throw VehicleDesignError(fileName + ".name: '" + design.name + "' but dimensions.json names vehicle " +
                           std::to_string(number) + " '" + name + "'");
  design.model = Model(Text(doc, "model", fileName), fileName + ".model");
  design.width = width;
  design.length = length;
  design.wheelbase = wheelbase;
  design.height = height;

  VehicleTuning tuning = Archetype(Text(doc, "archetype", fileName), fileName + ".archetype");
  tuning = engine::FitToBody(tuning, width, length, wheelbase, height);
  if (doc.contains("tuning")) {
    const Json& fields = doc["tuning"];
    if (!fields.is_object()) throw VehicleDesignError(fileName + ".tuning: expected an object");
    for (const auto& [key, value] : fields.items()) {
      auto it = TuningFields().find(key);
      if (it == TuningFields().end()) throw VehicleDesignError(fileName + ".tuning." + key + ": not a tuning field");
      if (!value.is_number() || !std::isfinite(value.get<double>()))
        throw VehicleDesignError(fileName + ".tuning." + key + ": expected a number");
      tuning.*(it->second) = value.get<float>();
    }
  }
  if (std::string problem = engine::CheckTuning(tuning); !problem.empty())
    throw VehicleDesignError(fileName + ".tuning: " + problem);
  design.tuning = tuning;

  design.steeringWheel = ReadSteeringWheel(Field(doc, "steeringWheel", fileName), fileName + ".steeringWheel");

  const Json& paints = Field(doc, "paints", fileName);
  if (!paints.is_array() || paints.size() != kPaintCount)
    throw VehicleDesignError(fileName + ".paints: expected " + std::to_string(kPaintCount) + " paints");
  for (size_t i = 0; i < paints.size(); ++i) {
    const std::string where = fileName + ".paints[" + std::to_string(i) + "]";
    if (!paints[i].is_object()) throw VehicleDesignError(where + ": expected an object");
    design.paints.push_back({Text(paints[i], "name", where), ParseColour(Text(paints[i], "colour", where), where + ".colour")});
  }
  return design;
}

std::vector<VehicleDesign> LoadVehicleDesigns() {
  std::vector<VehicleDimensions> sizes;
  try {
    sizes = LoadVehicleDimensions(VehicleDimensionsPath());
  } catch (const CourseError& e) {
    throw VehicleDesignError(e.what());
  }
  if (sizes.size() != kVehicleCount)
    throw VehicleDesignError("dimensions.json: expected " + std::to_string(kVehicleCount) + " vehicles");
  std::vector<VehicleDesign> designs;
  for (const VehicleDimensions& d : sizes)
    designs.push_back(LoadVehicleDesign(VehicleDesignPath(d.number), d.number, d.name, static_cast<float>(d.width),
                                    static_cast<float>(d.length), static_cast<float>(d.wheelbase),
                                    static_cast<float>(d.height)));
  return designs;
}

}  // namespace content
