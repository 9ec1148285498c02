/*
 * Reads course files into Course records and checks them on the way. LoadCourseCatalogue walks the
 * level numbers, LoadCourse reads one file's JSON, and ParseCourse hands each section to a reader
 * that checks its fields and ranges before the values are stored. The first fault ends the reading
 * with an exception, so a caller gets a whole course or none. The words for types, categories and
 * manoeuvres come from the name functions of CourseData, so files and messages share one spelling.
 */
#include "content/levels/CourseLoader.h"

#include <cctype>
#include <cstdio>

#include "content/AssetPaths.h"
#include "content/JsonReader.h"
#include "content/levels/CourseError.h"
#include "content/levels/ObstacleGeometry.h"

namespace content {

namespace {

using nlohmann::json;

// RaiseAs makes the JSON reader's own failures come out as CourseError, the same type
// LoadCourseCatalogue throws, so a caller needs to catch only one.
constexpr JsonDialect kCourseFile{": ", ": ", &RaiseAs<CourseError>};

constexpr double kArea = kCourseAreaHalfSize;
// A full turn either way is accepted and kept as written: -90 and 270 face the same way but stay
// different numbers.
constexpr double kMaxYaw = 360.0;

// Values in a braced list are read from left to right, so with several bad fields the first one in
// this order is reported.
Pose ReadPose(const JsonNode& n) {
  n.ExpectObject({"x", "z", "yaw"});
  return {n.Field("x").Number(-kArea, kArea), n.Field("z").Number(-kArea, kArea),
          n.Field("yaw").Number(-kMaxYaw, kMaxYaw)};
}

Point3 ReadPoint3(const JsonNode& n) {
  n.ExpectObject({"x", "y", "z"});
  return {n.Field("x").Number(-kArea, kArea), n.Field("y").Number(0.0, 6.0), n.Field("z").Number(-kArea, kArea)};
}

// One range serves both ground axes, x and z, and the height has its own.
Size3 ReadSize(const JsonNode& n, double loXZ, double hiXZ, double loY, double hiY) {
  if (!n.IsArrayOf(3)) n.Fail("expected an array of 3 numbers [x, y, z]");
  return {n.Element(0).Number(loXZ, hiXZ), n.Element(1).Number(loY, hiY), n.Element(2).Number(loXZ, hiXZ)};
}

ObstacleType ReadObstacleType(const JsonNode& n) {
  const std::string name = n.Text(32);
  // A new obstacle type has to be added to this list as well as to ObstacleTypeName, or its word
  // is refused as unknown.
  for (ObstacleType t : {ObstacleType::Cone, ObstacleType::Barrier, ObstacleType::Bollard, ObstacleType::Crate,
                         ObstacleType::TyreStack, ObstacleType::ParkedCar, ObstacleType::Wall, ObstacleType::Kerb,
                         ObstacleType::BarrierGate, ObstacleType::Garage}) {
    if (name == ObstacleTypeName(t)) return t;
  }
  // Fail has to throw: no value is returned after it.
  n.Fail("unknown obstacle type \"" + name + "\"");
}

std::string ReadColour(const JsonNode& n) {
  const std::string s = n.Text(7);
  bool ok = s.size() == 7 && s[0] == '#';
  // The cast matters because isxdigit is undefined for a negative char, which a byte outside ASCII
  // can be. The loop stops at the first bad character.
  for (size_t i = 1; ok && i < s.size(); ++i) ok = std::isxdigit(static_cast<unsigned char>(s[i])) != 0;
  if (!ok) n.Fail("expected a colour \"#rrggbb\", got \"" + s + "\"");
  return s;
}

GateTiming ReadTiming(const JsonNode& n) {
  n.ExpectObject({"period", "phase", "up", "move"});
  GateTiming t;
  // Read first because it is the upper limit of the three values below.
  t.period = n.Field("period").Number(2.0, 60.0);
  t.phase = n.Field("phase").Number(0.0, t.period);
  t.up = n.Field("up").Number(0.5, t.period);
  t.move = n.Field("move").Number(0.2, t.period);
  // The single ranges would let `up` and `move` each fill the whole period, so their sum is
  // checked too. With a period of 10 and `up` 4, a `move` of 2.5 leaves the arm down for 1 s and
  // passes; 2.8 leaves 0.4 s and fails.
  if (t.period - t.up - 2.0 * t.move < 0.5) {
    n.Field("up").Fail("up + 2 x move leaves the arm down for less than 0.5 s of its period");
  }
  return t;
}

Obstacle ReadObstacle(const JsonNode& n) {
  // The type comes before the check of the field names, because it decides which fields the object
  // may have.
  const ObstacleType type = ReadObstacleType(n.Field("type"));
  switch (type) {
    case ObstacleType::ParkedCar:
    case ObstacleType::Garage: n.ExpectObject({"type", "x", "z", "yaw", "size", "colour"}); break;
    case ObstacleType::BarrierGate: n.ExpectObject({"type", "x", "z", "yaw", "armLength", "timing"}); break;
    default:
      if (ObstacleHasSize(type)) {
        n.ExpectObject({"type", "x", "z", "yaw", "size"});
      } else {
        n.ExpectObject({"type", "x", "z", "yaw"});
      }
  }
  // Fields the type does not use keep their defaults: a cone ends up with a size of zero, an empty
  // colour and no arm.
  Obstacle o;
  o.type = type;
  o.x = n.Field("x").Number(-kArea, kArea);
  o.z = n.Field("z").Number(-kArea, kArea);
  o.yaw = n.Field("yaw").Number(-kMaxYaw, kMaxYaw);
  if (type == ObstacleType::ParkedCar) {
    o.size = ReadSize(n.Field("size"), 1.2, 7.0, 0.8, 3.0);
    o.colour = ReadColour(n.Field("colour"));
  } else if (type == ObstacleType::Garage) {
    // Outside [width, height, length]: room for a car between two walls, under a roof it fits below.
    o.size = ReadSize(n.Field("size"), kGarageMinInside + 2.0 * kGarageWallThickness, 30.0, 2.2, 8.0);
    o.colour = ReadColour(n.Field("colour"));
  } else if (type == ObstacleType::BarrierGate) {
    o.armLength = n.Field("armLength").Number(1.0, 10.0);
    o.timing = ReadTiming(n.Field("timing"));
  } else if (ObstacleHasSize(type)) {
    // Barriers, crates, walls and kerbs: as long as the whole area at most, and at least 5 cm each
    // way, so that no box is flat.
    o.size = ReadSize(n.Field("size"), 0.05, 2.0 * kArea, 0.05, 6.0);
  }
  return o;
}

// A line is paint on the course's ground: its middle within the area, at most the area's size long.
BayLine ReadBayLine(const JsonNode& n) {
  n.ExpectObject({"x", "z", "yaw", "length"});
  return {n.Field("x").Number(-kArea, kArea), n.Field("z").Number(-kArea, kArea),
          n.Field("yaw").Number(-kMaxYaw, kMaxYaw), n.Field("length").Number(0.3, 2.0 * kArea)};
}

ParkingArea ReadParking(const JsonNode& n) {
  // `lines` may be left out: a bay that stands alone (cones, a garage) has none.
  n.ExpectObject({"x", "z", "yaw", "width", "length", "markers", "lines"});
  ParkingArea p;
  p.x = n.Field("x").Number(-kArea, kArea);
  p.z = n.Field("z").Number(-kArea, kArea);
  p.yaw = n.Field("yaw").Number(-kMaxYaw, kMaxYaw);
  p.width = n.Field("width").Number(2.2, 8.0);
  p.length = n.Field("length").Number(4.0, 14.0);
  const JsonNode markers = n.Field("markers");
  markers.ExpectObject({"before", "after"});
  p.beforeMarker = ReadPoint3(markers.Field("before"));
  p.afterMarker = ReadPoint3(markers.Field("after"));
  // Field is asked for only when the list is there. A list that is present needs at least one
  // line, so a bay without lines leaves the field out instead of giving an empty list.
  if (n.Has("lines")) {
    const JsonNode lines = n.Field("lines");
    const json& a = lines.Array(1);
    // 64 lines pass, 65 fail. The check comes before the loop, so an overlong list is refused
    // before its lines are read.
    if (a.size() > kMaxBayLines) lines.Fail("more than " + std::to_string(kMaxBayLines) + " lines");
    for (size_t i = 0; i < a.size(); ++i) p.lines.push_back(ReadBayLine(lines.Element(i)));
  }
  return p;
}

PassingCube ReadCube(const JsonNode& n) {
  n.ExpectObject({"x", "y", "z", "yaw", "size"});
  PassingCube c;
  c.x = n.Field("x").Number(-kArea, kArea);
  c.y = n.Field("y").Number(0.0, 3.0);
  c.z = n.Field("z").Number(-kArea, kArea);
  c.yaw = n.Field("yaw").Number(-kMaxYaw, kMaxYaw);
  c.size = ReadSize(n.Field("size"), 0.1, 2.0, 0.1, 2.0);
  return c;
}

// Each name once: a list that says "parallel" twice is a slip, not a harder course.
std::vector<Manoeuvre> ReadManoeuvres(const JsonNode& n) {
  const json& a = n.Array(1);
  std::vector<Manoeuvre> out;
  for (size_t i = 0; i < a.size(); ++i) {
    const JsonNode item = n.Element(i);
    const std::string name = item.Text(32);
    // Points into kManoeuvres, which lasts as long as the program, so it is still valid after the
    // search.
    const Manoeuvre* found = nullptr;
    for (const Manoeuvre& m : kManoeuvres) {
      if (name == ManoeuvreName(m)) found = &m;
    }
    if (found == nullptr) item.Fail("unknown manoeuvre \"" + name + "\"");
    // Comparing with all earlier entries stays cheap: with repeats refused, the list cannot grow
    // beyond the nine known names.
    for (Manoeuvre seen : out) {
      if (seen == *found) item.Fail("\"" + name + "\" is listed twice");
    }
    out.push_back(*found);
  }
  return out;
}

CourseRoute ReadRoute(const JsonNode& n) {
  n.ExpectObject({"legs"});
  const JsonNode legs = n.Field("legs");
  CourseRoute route;
  const json& a = legs.Array(1);
  for (size_t i = 0; i < a.size(); ++i) {
    const JsonNode leg = legs.Element(i);
    leg.ExpectObject({"direction", "poses"});
    RouteLeg out;
    const JsonNode direction = leg.Field("direction");
    const std::string d = direction.Text(16);
    if (d == "forward") {
      out.direction = RouteDirection::Forward;
    } else if (d == "reverse") {
      out.direction = RouteDirection::Reverse;
    } else {
      direction.Fail("expected \"forward\" or \"reverse\", got \"" + d + "\"");
    }
    const JsonNode poses = leg.Field("poses");
    // A leg needs a start and an end, hence at least two poses. DriveRouteFor relies on this when
    // it takes the last pose of a leg without checking for an empty list.
    const json& p = poses.Array(2);
    for (size_t j = 0; j < p.size(); ++j) out.poses.push_back(ReadPose(poses.Element(j)));
    route.legs.push_back(std::move(out));
  }
  return route;
}

}  // namespace

Course ParseCourse(const json& document, const std::string& sourceName) {
  const JsonNode root(document, sourceName, kCourseFile);
  root.ExpectObject({"format", "level", "name", "category", "manoeuvres", "time", "start", "obstacles", "parking",
                     "passingCube", "route"});
  // Format 1 had no manoeuvres; every shipped file is format 2 (tools/courses/generate.py).
  const int format = root.Field("format").Integer(1, 1000);
  if (format == 1) root.Field("format").Fail("format 1 has no \"manoeuvres\"; only format 2 is known");
  // The wide range above lets other numbers through to this clearer message: 3 is refused here,
  // 1001 already by the range.
  if (format != 2) root.Field("format").Fail("only format 2 is known");
  Course c;
  c.source = sourceName;
  c.level = root.Field("level").Integer(1, kLevelCount);
  c.name = root.Field("name").Text(48);
  // The category follows from the level, and the file's own word is only checked against it: level
  // 30 has to say "Intermediate".
  c.category = CategoryOfLevel(c.level);
  const JsonNode category = root.Field("category");
  const std::string categoryName = category.Text(16);
  if (categoryName != CategoryName(c.category)) {
    category.Fail("\"" + categoryName + "\" does not match level " + std::to_string(c.level) + " (" +
                  CategoryName(c.category) + ")");
  }
  c.manoeuvres = ReadManoeuvres(root.Field("manoeuvres"));
  c.time = root.Field("time").Integer(10, 3600);
  c.start = ReadPose(root.Field("start"));
  const JsonNode obstacles = root.Field("obstacles");
  const json& list = obstacles.Array(0);
  // Every course of the catalogue stays in memory for the run: no room to spare in its lists.
  c.obstacles.reserve(list.size());
  // The obstacles keep the order of the file.
  for (size_t i = 0; i < list.size(); ++i) c.obstacles.push_back(ReadObstacle(obstacles.Element(i)));
  c.parking = ReadParking(root.Field("parking"));
  c.passingCube = ReadCube(root.Field("passingCube"));
  c.route = ReadRoute(root.Field("route"));
  return c;
}

Course LoadCourse(const std::filesystem::path& file) {
  // Only the file's name goes into the course as its source, without the folder, so messages read
  // "level_07.json: ...".
  return ParseCourse(ReadJsonFile(file, kCourseFile), file.filename().string());
}

std::string CourseFileName(int level) {
  char buffer[32];
  // Two digits with a leading zero: level 7 gives "level_07.json", level 96 "level_96.json".
  std::snprintf(buffer, sizeof buffer, "level_%02d.json", level);
  return buffer;
}

std::filesystem::path CourseDirectory() { return AssetPath("levels"); }

std::vector<Course> LoadCourseCatalogue(const std::filesystem::path& directory) {
  std::vector<Course> courses;
  courses.reserve(kLevelCount);
  for (int level = 1; level <= kLevelCount; ++level) {
    Course c = LoadCourse(directory / CourseFileName(level));
    // Catches a file copied or renamed without changing its level, such as a level_05.json that
    // says 6. It also keeps course N at position N - 1, which CourseCatalogue::Level counts on.
    if (c.level != level) {
      throw CourseError(c.source + ": level: " + std::to_string(c.level) + " does not match the file name");
    }
    courses.push_back(std::move(c));
  }
  return courses;
}

}  // namespace content
