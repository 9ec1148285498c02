#pragma once
// CourseCatalogue: the 96 course files, read once per engine and kept for every later load of
// the play scene. Reading throws CourseError naming the file and the field at fault; start-up
// reads the catalogue first so a bad file stops the game there, with that one line.
#include <filesystem>
#include <memory>
#include <vector>

#include "content/levels/CourseData.h"
#include "engine/core/System.h"

namespace content {

class CourseCatalogue : public engine::System {
 public:
  static CourseCatalogue& Get();

  // All 96, level 1 first.
  const std::vector<Course>& Courses();
  // The course of global level 1..96.
  const Course& Level(int level);
  // Takes the catalogue as read elsewhere (start-up reads the files on a worker thread while
  // the window opens): all 96, level 1 first, as LoadCourseCatalogue returns them.
  void Adopt(std::vector<Course> courses);
  // The 96 courses of that folder, as LoadCourseCatalogue reads them; parsed again only when a
  // file's bytes differ from the last read in this process.
  static std::shared_ptr<const std::vector<Course>> Read(const std::filesystem::path& directory);

 private:
  std::shared_ptr<const std::vector<Course>> courses_;
};

}  // namespace content
