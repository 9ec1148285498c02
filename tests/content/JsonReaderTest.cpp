// Every content file is read by one JSON reader: a fault raises one error type (ContentError,
// as each loader's own subtype), on one line, naming the file and the field in that loader's
// own words.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ScratchDir.h"
#include "content/audio/SongFile.h"
#include "content/levels/CourseError.h"
#include "content/levels/CourseLoader.h"
#include "content/levels/VehicleDimensions.h"
#include "content/settings/BuildSettings.h"
#include "content/vehicles/VehicleDesign.h"

namespace {

namespace fs = std::filesystem;

// The fields two vehicle entries have in common, without braces or a number, so that a case can
// give each entry its own number. The values agree with those Design passes to its loader.
const char* const kSizes = R"("name": "Hatchback", "width": 1.78, "length": 3.95, "wheelbase": 2.5, "height": 1.48)";

// These wrappers bring loaders with different parameters and results to one signature, so the
// table can hold them as plain function pointers. The result is dropped: only the exception
// counts.
void Course(const fs::path& f) { content::LoadCourse(f); }
void Sizes(const fs::path& f) { content::LoadVehicleDimensions(f); }
void Design(const fs::path& f) { content::LoadVehicleDesign(f, 1, "Hatchback", 1.78f, 3.95f, 2.5f, 1.48f); }
void Settings(const fs::path& f) { content::LoadBuildSettings(f); }
void Song(const fs::path& f) { content::LoadSongFile(f); }

template <class E>
bool Is(const content::ContentError& e) {
  // The pointer form of the cast gives null for another type instead of throwing, so a wrong
  // subtype shows as a failed expectation together with its message.
  return dynamic_cast<const E*>(&e) != nullptr;
}

TEST(JsonReader, EveryContentFileFailsWithOneErrorTypeNamingTheFileAndTheField) {
  const fs::path dir = ScratchDirFor("parking-json-reader");
  fs::create_directories(dir);
  struct Case {
    const char* file;
    std::string text;
    void (*load)(const fs::path&);
    bool (*ownType)(const content::ContentError&);
    std::string message;  // with {path} for the file's whole path
  };
  const Case cases[] = {
      {"level_01.json", "{}", Course, Is<content::CourseError>, "level_01.json: format: missing"},
      {"level_01.json", R"({"format": 1, "a\u0001b": 2})", Course, Is<content::CourseError>,
       "level_01.json: a\\x01b: unknown field"},
      {"level_01.json", R"({"format": 1, "level": 1e400})", Course, Is<content::CourseError>,
       "level_01.json: not valid JSON: "},
      {"dimensions.json", "{}", Sizes, Is<content::CourseError>,
       "dimensions.json: expected a non-empty array of vehicles"},
      {"dimensions.json", std::string(R"([{"number": 1, )") + kSizes + R"(}, {"number": 4294967298, )" + kSizes + "}]",
       Sizes, Is<content::CourseError>, "dimensions.json: [1].number: expected 2, the vehicles in order"},
      {"dimensions.json", R"([{"number": 1, "name": "Hatchback", "width": 3.5}])", Sizes, Is<content::CourseError>,
       "dimensions.json: [0].width: 3.5 is out of range [1, 3]"},
      {"dimensions.json", R"([{"number": 1, "name": "Hatchback", "width": 1.78}])", Sizes, Is<content::CourseError>,
       "dimensions.json: [0].length: missing"},
      {"hatchback.json", "[1, 2", Design, Is<content::VehicleDesignError>, "hatchback.json: not valid JSON: "},
      {"hatchback.json", "[]", Design, Is<content::VehicleDesignError>, "hatchback.json: expected an object"},
      {"hatchback.json", R"({"format": 4294967297})", Design, Is<content::VehicleDesignError>,
       "hatchback.json.format: expected 1"},
      {"build_settings.json", R"({"notice": 5})", Settings, Is<content::BuildSettingsError>,
       "{path}: notice must be a text"},
      {"build_settings.json", R"({"notice": "n\tm", "addresses": []})", Settings, Is<content::BuildSettingsError>,
       "{path}: addresses must be an object"},
      {"night-city.json", R"({"format": 1, "sc\u0001ale": 2})", Song, Is<content::SongFileError>,
       "night-city.json: sc\\x01ale: unknown field"},
      {"night-city.json", R"({"format": 1, "bpm": 1e400})", Song, Is<content::SongFileError>,
       "night-city.json: not valid JSON: "},
      {"night-city.json", R"({"format": 18446744073709551615})", Song, Is<content::SongFileError>,
       "night-city.json: format: 18446744073709551615 is out of range [0, 2147483647]"},
  };
  for (const Case& c : cases) {
    const fs::path file = dir / c.file;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // loader opens it. Opening also truncates, which lets cases reuse a file name.
    std::ofstream(file) << c.text;
    std::string expected = c.message;
    // 6 is the length of "{path}". The path is only known at run time, so it cannot stand in the
    // table.
    if (const size_t at = expected.find("{path}"); at != std::string::npos) expected.replace(at, 6, file.string());
    try {
      c.load(file);
      // This records the failure without throwing, so the remaining cases still run.
      ADD_FAILURE() << "accepted " << c.file << ": " << c.text;
    } catch (const content::ContentError& e) {
      // Caught by reference to the base, which keeps the loader's own type for the check below. An
      // exception outside ContentError is not caught here and fails the test.
      const std::string message = e.what();
      EXPECT_TRUE(c.ownType(e)) << message;
      // A "not valid JSON" message goes on with the parser's own words.
      if (expected.ends_with(": "))
        EXPECT_EQ(message.rfind(expected, 0), 0u) << message;
      else
        EXPECT_EQ(message, expected);
      // Checked for the invalid JSON cases too, where the end of the message comes from the parser
      // and is not compared above.
      EXPECT_EQ(message.find('\n'), std::string::npos);
    }
  }
  fs::remove_all(dir);
}

TEST(JsonReader, AMissingFileIsNamedWithItsPath) {
  // The folder is missing as well as the file. The message has to begin with the bare file name
  // and give the whole path in brackets.
  const fs::path file = fs::path(::testing::TempDir()) / "no-such-folder" / "level_01.json";
  try {
    content::LoadCourse(file);
    ADD_FAILURE() << "loaded a file that is not there";
  } catch (const content::CourseError& e) {
    EXPECT_EQ(std::string(e.what()), "level_01.json: cannot be opened (" + file.string() + ")");
  }
}

}  // namespace
