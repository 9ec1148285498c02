#pragma once
// A small hand-made course for the course tests: a straight lane between cones into a bay,
// with helpers to break it in one way at a time.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "content/levels/CourseLoader.h"
#include "content/levels/CourseValidator.h"
#include "content/levels/VehicleDimensions.h"

namespace course_test {

inline const std::filesystem::path kAssets = std::filesystem::path(PARKING_SOURCE_DIR) / "assets";

inline const content::CourseValidator& Validator() {
  static const content::CourseValidator validator(content::LoadVehicleDimensions(kAssets / "vehicles/dimensions.json"));
  return validator;
}

inline nlohmann::json Pose(double x, double z, double yaw) { return {{"x", x}, {"z", z}, {"yaw", yaw}}; }

inline nlohmann::json Cone(double x, double z) { return {{"type", "cone"}, {"x", x}, {"z", z}, {"yaw", 0.0}}; }

// Level 30 (Intermediate: 0.25 m clearance). The car drives 30 m towards -z between two rows of
// cones 2.5 m either side of the lane's middle and stops in a bay at z = -10.
inline nlohmann::json StraightCourse() {
  nlohmann::json obstacles = nlohmann::json::array();
  for (double z : {16.0, 8.0, 0.0}) {
    obstacles.push_back(Cone(-2.5, z));
    obstacles.push_back(Cone(2.5, z));
  }
  return {
      {"format", 2},
      {"level", 30},
      {"name", "Test Lane"},
      {"category", "Intermediate"},
      {"manoeuvres", {"forward-bay"}},
      {"time", 60},
      {"start", Pose(0, 20, 0)},
      {"obstacles", obstacles},
      {"parking",
       {{"x", 0.0},
        {"z", -10.0},
        {"yaw", 0.0},
        {"width", 3.0},
        {"length", 6.4},
        {"markers",
         {{"before", {{"x", 0.0}, {"y", 2.6}, {"z", -10.0}}}, {"after", {{"x", 0.0}, {"y", 0.02}, {"z", -10.0}}}}}}},
      {"passingCube", {{"x", 0.0}, {"y", 0.25}, {"z", -10.0}, {"yaw", 0.0}, {"size", {0.6, 0.5, 0.6}}}},
      {"route", {{"legs", {{{"direction", "forward"}, {"poses", {Pose(0, 20, 0), Pose(0, -10, 0)}}}}}}},
  };
}

// Moves the bay and the cube to the given pose (for routes that end elsewhere).
inline void PutBayAt(nlohmann::json& course, double x, double z, double yaw) {
  for (const char* key : {"parking", "passingCube"}) {
    course[key]["x"] = x;
    course[key]["z"] = z;
    course[key]["yaw"] = yaw;
  }
  for (const char* marker : {"before", "after"}) {
    course["parking"]["markers"][marker]["x"] = x;
    course["parking"]["markers"][marker]["z"] = z;
  }
}

inline content::CourseReport Check(const nlohmann::json& course) {
  return Validator().Validate(content::ParseCourse(course, "test.json"));
}

inline std::filesystem::path LevelFile(int level) { return kAssets / "levels" / content::CourseFileName(level); }

inline nlohmann::json LevelJson(int level) {
  std::ifstream in(LevelFile(level));
  return nlohmann::json::parse(in);
}

}  // namespace course_test
