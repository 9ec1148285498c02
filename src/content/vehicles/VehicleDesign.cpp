/*
 * Turns the JSON files of the vehicles into checked VehicleDesign values. LoadVehicleDesigns takes
 * names and outer sizes from the dimensions file, then calls LoadVehicleDesign once per entry,
 * which reads that vehicle's own file and checks it against the entry. JsonNode carries the path
 * to each value, so a failed check can say which field of which file is at fault. Nothing is
 * returned half read: the first bad field ends the whole load with an exception.
 */
#include "content/vehicles/VehicleDesign.h"

#include <cmath>
#include <map>

#include "content/AssetPaths.h"
#include "content/JsonReader.h"
#include "content/levels/CourseError.h"
#include "content/levels/VehicleDimensions.h"

namespace content {

namespace {

using engine::VehicleTuning;
using Json = nlohmann::json;

// Indexed by vehicle number minus one, so number 3 opens "suv.json". The order must agree with the
// "number" inside each file, which LoadVehicleDesign compares. Adding a vehicle takes a name here
// as well as a larger kVehicleCount, as an entry left out would be a null pointer.
const char* const kFiles[kVehicleCount] = {"hatchback.json", "sedan.json", "suv.json", "pickup.json", "sports.json"};

// The scalar fields a file may set, by their names in VehicleTuning.
const std::map<std::string, float VehicleTuning::*>& TuningFields() {
  // Built once, on the first call, and shared afterwards. Each entry pairs a JSON key with a
  // pointer to member, so one loop can write whichever field a file names. A new float in
  // VehicleTuning can be set from a file only once it is listed here; members of other types do
  // not fit this map.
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

// Returns a preset by value, so the caller can change its copy freely. Names match exactly,
// including case, and differ from the model names in one place: the small car is "compact" here
// but "hatchback" in Model.
VehicleTuning Archetype(const std::string& name, const std::string& where) {
  if (name == "compact") return engine::CompactCarTuning();
  if (name == "sedan") return engine::SedanTuning();
  if (name == "suv") return engine::SuvTuning();
  if (name == "pickup") return engine::PickupTuning();
  if (name == "sports") return engine::SportsCarTuning();
  throw VehicleDesignError(where + ": unknown archetype '" + name + "' (compact, sedan, suv, pickup or sports)");
}

// Picks the body shape independently of the archetype, so a file may combine any model with any
// handling preset. `where` is used only to begin the error message.
VehicleModel Model(const std::string& name, const std::string& where) {
  if (name == "hatchback") return VehicleModel::Hatchback;
  if (name == "sedan") return VehicleModel::Sedan;
  if (name == "suv") return VehicleModel::Suv;
  if (name == "pickup") return VehicleModel::Pickup;
  if (name == "sports") return VehicleModel::Sports;
  throw VehicleDesignError(where + ": unknown model '" + name + "' (hatchback, sedan, suv, pickup or sports)");
}

// Messages join the file and the field with a dot: "sedan.json.paints[3].colour: ...".
constexpr JsonDialect kVehicleFile{".", ": ", &RaiseAs<VehicleDesignError>};

// The type is tested before the text is fetched, because the JSON library throws its own exception
// when a non-string is read as a string, and that one would not name the field. Relies on Fail not
// returning.
std::string Text(const JsonNode& obj, const char* key) {
  const JsonNode v = obj.Field(key);
  if (!v.IsString() || v.value().get<std::string>().empty()) v.Fail("expected a non-empty text");
  return v.value().get<std::string>();
}

// Compared as JSON numbers, so that one past an int's range cannot wrap into [lo, hi].
bool IsIntegerIn(const JsonNode& n, int lo, int hi) { return n.IsInteger() && n.value() >= lo && n.value() <= hi; }

// Starts from the struct's defaults and overwrites them field by field. The colours pass through
// Text first, so a number or an empty text is reported as such before ParseColour looks at the
// format.
SteeringWheelSpec ReadSteeringWheel(const JsonNode& obj) {
  SteeringWheelSpec s;
  if (!obj.IsObject()) obj.Fail("expected an object");
  s.rim = ParseColour(Text(obj, "rim"), obj.Child("rim").Where());
  s.accent = ParseColour(Text(obj, "accent"), obj.Child("accent").Where());
  const JsonNode spokes = obj.Field("spokes");
  if (!IsIntegerIn(spokes, 2, 4)) spokes.Fail("expected 2, 3 or 4");
  s.spokes = spokes.value().get<int>();
  // The one optional key here: without it the default, false, stays. When present it must be a
  // real JSON boolean, so 0 or 1 is refused.
  if (obj.Has("flatBottom")) {
    const JsonNode flat = obj.Child("flatBottom");
    if (!flat.IsBool()) flat.Fail("expected true or false");
    s.flatBottom = flat.value().get<bool>();
  }
  return s;
}

}  // namespace

// Reads six hex digits of either case into one number and splits it into bytes. For "#E53935" red
// is 0xE5 = 229, giving 229 / 255 = 0.898, green is 57 / 255 = 0.224 and blue 53 / 255 = 0.208.
// Alpha is fixed at 1, and no gamma conversion is applied.
glm::vec4 ParseColour(const std::string& text, const std::string& where) {
  if (text.size() != 7 || text[0] != '#') throw VehicleDesignError(where + ": expected a colour as #RRGGBB");
  unsigned value = 0;
  for (size_t i = 1; i < 7; ++i) {
    const char c = text[i];
    unsigned digit = 0;
    if (c >= '0' && c <= '9')
      digit = static_cast<unsigned>(c - '0');
    else if (c >= 'a' && c <= 'f')
      digit = static_cast<unsigned>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F')
      digit = static_cast<unsigned>(c - 'A' + 10);
    else
      throw VehicleDesignError(where + ": expected a colour as #RRGGBB");
    // Shifts the digits so far up by four bits: 'E' then '5' gives 14 * 16 + 5 = 229. Six digits
    // need 24 bits, so the value cannot overflow.
    value = value * 16 + digit;
  }
  return {static_cast<float>((value >> 16) & 0xff) / 255.0f, static_cast<float>((value >> 8) & 0xff) / 255.0f,
          static_cast<float>(value & 0xff) / 255.0f, 1.0f};
}

// Numbers start at 1. One outside the range gives an empty path instead of an exception, so a
// caller with an unchecked number has to test for that.
std::filesystem::path VehicleDesignPath(int number) {
  if (number < 1 || number > kVehicleCount) return {};
  return AssetPath(std::string("vehicles/") + kFiles[number - 1]);
}

// Checks identity first (format, number, name), then builds the tuning, then reads the steering
// wheel and paints. The size parameters are copied into the design and also shape the tuning.
VehicleDesign LoadVehicleDesign(const std::filesystem::path& file, int number, const std::string& name, float width,
                                float length, float wheelbase, float height) {
  const Json doc = ReadJsonFile(file, kVehicleFile);
  const JsonNode root(doc, file.filename().string(), kVehicleFile);
  if (!root.IsObject()) root.Fail("expected an object");
  const JsonNode format = root.Field("format");
  // Tested before the other fields, so a file of another format is refused for that reason and not
  // for some field that it lays out differently.
  if (!IsIntegerIn(format, 1, 1)) format.Fail("expected 1");

  VehicleDesign design;
  const JsonNode n = root.Field("number");
  if (!IsIntegerIn(n, number, number)) n.Fail("expected " + std::to_string(number));
  design.number = number;
  design.name = Text(root, "name");
  // The name is held in two files; comparing them catches a vehicle renamed in only one, or two
  // files swapped.
  if (design.name != name)
    root.Child("name").Fail("'" + design.name + "' but dimensions.json names vehicle " + std::to_string(number) + " '" +
                            name + "'");
  design.model = Model(Text(root, "model"), root.Child("model").Where());
  design.width = width;
  design.length = length;
  design.wheelbase = wheelbase;
  design.height = height;

  VehicleTuning tuning = Archetype(Text(root, "archetype"), root.Child("archetype").Where());
  // Must run before the file's own numbers are applied. Done afterwards, the fit could change a
  // value the file set on purpose; in this order a "mass" of 1150 stays 1150.
  tuning = engine::FitToBody(tuning, width, length, wheelbase, height);
  if (root.Has("tuning")) {
    const JsonNode fields = root.Child("tuning");
    if (!fields.IsObject()) fields.Fail("expected an object");
    // Each key must be in TuningFields, so a misspelt name stops the load instead of being
    // silently ignored. The node is made before the lookup so that either failure can name the
    // key.
    for (const auto& item : fields.value().items()) {
      const JsonNode value = fields.Child(item.key());
      auto it = TuningFields().find(item.key());
      if (it == TuningFields().end()) value.Fail("not a tuning field");
      if (!value.IsNumber() || !std::isfinite(value.value().get<double>())) value.Fail("expected a number");
      tuning.*(it->second) = value.value().get<float>();
    }
  }
  // Checks the finished combination, since numbers that are fine alone may not fit together with
  // the preset and the fitted values. It also runs when the file has no "tuning" section.
  if (std::string problem = engine::CheckTuning(tuning); !problem.empty()) root.Child("tuning").Fail(problem);
  design.tuning = tuning;

  design.steeringWheel = ReadSteeringWheel(root.Field("steeringWheel"));

  const JsonNode paints = root.Field("paints");
  // Exactly kPaintCount entries, neither fewer nor more. Their order in the file is kept, and the
  // roster builds its materials and swatches in that same order.
  if (!paints.IsArrayOf(kPaintCount)) paints.Fail("expected " + std::to_string(kPaintCount) + " paints");
  for (size_t i = 0; i < paints.Size(); ++i) {
    const JsonNode paint = paints.Element(i);
    if (!paint.IsObject()) paint.Fail("expected an object");
    design.paints.push_back({Text(paint, "name"), ParseColour(Text(paint, "colour"), paint.Child("colour").Where())});
  }
  return design;
}

// All or nothing: one broken file means no designs at all. The result follows the order of the
// dimensions file.
std::vector<VehicleDesign> LoadVehicleDesigns() {
  std::vector<VehicleDimensions> sizes;
  try {
    sizes = LoadVehicleDimensions(VehicleDimensionsPath());
  } catch (const CourseError& e) {
    // Rethrown with the same text under this module's type, so callers need to catch only
    // VehicleDesignError for a bad dimensions file too.
    throw VehicleDesignError(e.what());
  }
  if (sizes.size() != kVehicleCount)
    throw VehicleDesignError("dimensions.json: expected " + std::to_string(kVehicleCount) + " vehicles");
  std::vector<VehicleDesign> designs;
  // The file is chosen by the entry's own number, not by its position in the list.
  for (const VehicleDimensions& d : sizes)
    designs.push_back(LoadVehicleDesign(VehicleDesignPath(d.number), d.number, d.name, static_cast<float>(d.width),
                                        static_cast<float>(d.length), static_cast<float>(d.wheelbase),
                                        static_cast<float>(d.height)));
  return designs;
}

}  // namespace content
