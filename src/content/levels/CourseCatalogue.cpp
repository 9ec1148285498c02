#include "content/levels/CourseCatalogue.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>

#include "content/levels/CourseError.h"
#include "content/levels/CourseLoader.h"
#include "engine/core/Engine.h"

namespace content {

namespace {

// FNV-1a over a file's bytes; 0 when it cannot be read, which matches no earlier read.
uint64_t FileHash(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return 0;
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  uint64_t h = 1469598103934665603ull;
  for (const char c : text) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return h | 1;  // never 0
}

// The catalogue last read in this process, with the hash of each of its files. A program that
// starts the game again and again (the proof runs, the tests) parses the same 96 files once;
// the game itself reads them once anyway. The courses are shared, not copied.
struct ReadBefore {
  std::mutex mutex;
  std::filesystem::path directory;
  std::vector<uint64_t> hashes;
  std::shared_ptr<const std::vector<Course>> courses;
};

ReadBefore& LastRead() {
  static ReadBefore last;
  return last;
}

}  // namespace

std::shared_ptr<const std::vector<Course>> CourseCatalogue::Read(const std::filesystem::path& directory) {
  std::vector<uint64_t> hashes;
  hashes.reserve(kLevelCount);
  for (int level = 1; level <= kLevelCount; ++level) hashes.push_back(FileHash(directory / CourseFileName(level)));
  ReadBefore& last = LastRead();
  {
    const std::lock_guard<std::mutex> lock(last.mutex);
    if (last.courses && last.directory == directory && last.hashes == hashes) return last.courses;
  }
  // Read and checked afresh: a changed, missing or bad file fails here as it always did.
  auto courses = std::make_shared<const std::vector<Course>>(LoadCourseCatalogue(directory));
  const std::lock_guard<std::mutex> lock(last.mutex);
  last.directory = directory;
  last.hashes = std::move(hashes);
  last.courses = courses;
  return courses;
}

CourseCatalogue& CourseCatalogue::Get() { return engine::Engine::Get().Service<CourseCatalogue>(); }

const std::vector<Course>& CourseCatalogue::Courses() {
  if (!courses_ || courses_->empty()) courses_ = Read(CourseDirectory());
  return *courses_;
}

void CourseCatalogue::Adopt(std::vector<Course> courses) {
  courses_ = std::make_shared<const std::vector<Course>>(std::move(courses));
}

const Course& CourseCatalogue::Level(int level) {
  const std::vector<Course>& all = Courses();
  if (level < 1 || level > static_cast<int>(all.size()))
    throw CourseError("there is no level " + std::to_string(level) + " (1.." + std::to_string(all.size()) + ")");
  return all[static_cast<size_t>(level - 1)];
}

}  // namespace content
