#include "content/levels/CourseCatalogue.h"

#include <string>

#include "content/levels/CourseError.h"
#include "content/levels/CourseLoader.h"
#include "engine/core/Engine.h"

namespace content {

CourseCatalogue& CourseCatalogue::Get() { return engine::Engine::Get().Service<CourseCatalogue>(); }

const std::vector<Course>& CourseCatalogue::Courses() {
  if (courses_.empty()) courses_ = LoadCourseCatalogue(CourseDirectory());
  return courses_;
}

const Course& CourseCatalogue::Level(int level) {
  const std::vector<Course>& all = Courses();
  if (level < 1 || level > static_cast<int>(all.size()))
    throw CourseError("there is no level " + std::to_string(level) + " (1.." + std::to_string(all.size()) + ")");
  return all[static_cast<size_t>(level - 1)];
}

}  // namespace content
