// Course files: any bytes as level_01.json. The loader either returns a course whose every
// number lies inside the ranges it promises, or throws CourseError with one line.
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>

#include "content/levels/CourseError.h"
#include "content/levels/CourseLoader.h"
#include "content/levels/ObstacleGeometry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/FuzzScratch.h"

namespace {

void RequireInArea(double x, double z) {
  FUZZ_REQUIRE(std::isfinite(x) && std::isfinite(z));
  FUZZ_REQUIRE(std::fabs(x) <= content::kCourseAreaHalfSize && std::fabs(z) <= content::kCourseAreaHalfSize);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const auto file = fuzz::WriteScratchFile("level_01.json", data, size);
  try {
    const content::Course course = content::LoadCourse(file);
    FUZZ_REQUIRE(course.level >= 1 && course.level <= content::kLevelCount);
    FUZZ_REQUIRE(!course.name.empty() && !course.route.legs.empty());
    FUZZ_REQUIRE(!course.manoeuvres.empty() && course.manoeuvres.size() <= std::size(content::kManoeuvres));
    for (size_t i = 0; i < course.manoeuvres.size(); ++i) {
      for (size_t j = 0; j < i; ++j) FUZZ_REQUIRE(course.manoeuvres[i] != course.manoeuvres[j]);
    }
    RequireInArea(course.start.x, course.start.z);
    for (const content::Obstacle& o : course.obstacles) {
      RequireInArea(o.x, o.z);
      // A garage always leaves room between its walls, so its three wall boxes are real boxes.
      if (o.type == content::ObstacleType::Garage) {
        FUZZ_REQUIRE(o.size.x - 2.0 * content::kGarageWallThickness >= content::kGarageMinInside);
        FUZZ_REQUIRE(o.size.z - content::kGarageWallThickness >= content::kGarageMinInside);
        FUZZ_REQUIRE(o.colour.size() == 7);
      }
    }
    for (const content::RouteLeg& leg : course.route.legs) {
      FUZZ_REQUIRE(leg.poses.size() >= 2);
      for (const content::Pose& p : leg.poses) RequireInArea(p.x, p.z);
    }
  } catch (const content::CourseError& e) {
    const std::string message = e.what();
    FUZZ_REQUIRE(message.rfind("level_01.json: ", 0) == 0);
    FUZZ_REQUIRE(message.find('\n') == std::string::npos);
  }
  return 0;
}
