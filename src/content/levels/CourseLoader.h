#pragma once
// Reads course files (the format is described in docs/courses.md).
//
// - Every field is required, typed and range-checked here; unknown fields are refused, so a
//   typo in a hand-edited file cannot pass silently.
// - Any fault throws CourseError with one line: "<file>: <field>: <problem>". Start-up prints
//   that line and exits; nothing is recovered from a bad course.
// - Geometry (clearances, the route, the bay) is CourseValidator's job, not the loader's.
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "content/levels/CourseData.h"

namespace content {

// The bounds every position of a course stays within (the category's 120 m x 120 m area).
inline constexpr double kCourseAreaHalfSize = 60.0;

Course LoadCourse(const std::filesystem::path& file);
// `sourceName` is the name used in messages (normally the file name).
Course ParseCourse(const nlohmann::json& document, const std::string& sourceName);

// "level_07.json" for level 7.
std::string CourseFileName(int level);
// The assets folder's levels directory.
std::filesystem::path CourseDirectory();
// All 96 courses, level_01.json .. level_96.json; a file whose level number differs from its
// name is refused.
std::vector<Course> LoadCourseCatalogue(const std::filesystem::path& directory);

}  // namespace content
