// A course file that is broken in any way stops loading with one line naming the file and the
// field, so a bad edit is found at start-up, not in the middle of a level.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "CourseTestFixtures.h"
#include "ScratchDir.h"
#include "content/levels/CourseCatalogue.h"
#include "content/levels/CourseError.h"
#include "content/levels/CourseLoader.h"

namespace {

using course_test::LevelJson;
using nlohmann::json;

// Gives the loader's message, or "" if the document parses, so a test can expect either. An
// exception of another type is not caught and fails the test.
std::string ParseError(const json& document, const std::string& name = "level_05.json") {
  try {
    content::ParseCourse(document, name);
  } catch (const content::CourseError& e) {
    return e.what();
  }
  return "";
}

// One way to spoil a valid document: apply edits it in place, message is a part of the error
// expected from it, and what labels the case when it fails.
struct Breakage {
  const char* what;
  std::function<void(json&)> apply;
  const char* message;
};

TEST(CourseLoader, RefusesEachKindOfBrokenFieldNamingFileAndField) {
  // Each message needs to be only a part of the error, so most cases leave out the file name. The
  // cases edit level 5, and some lean on what that file holds, such as its category and its first
  // obstacle.
  const Breakage cases[] = {
      {"missing field", [](json& c) { c["parking"].erase("width"); }, "level_05.json: parking.width: missing"},
      {"out of range", [](json& c) { c["parking"]["width"] = 1.0; },
       "level_05.json: parking.width: 1 is out of range [2.2, 8]"},
      {"outside the area", [](json& c) { c["obstacles"][0]["x"] = 75.0; },
       "obstacles[0].x: 75 is out of range [-60, 60]"},
      {"wrong type", [](json& c) { c["start"]["yaw"] = "north"; }, "start.yaw: expected a number"},
      {"unknown obstacle", [](json& c) { c["obstacles"][0]["type"] = "rock"; },
       "obstacles[0].type: unknown obstacle type \"rock\""},
      {"size on a cone",
       [](json& c) {
         // Works because the first obstacle of level 5 is of a type that takes no size; the field
         // is then refused as unknown, even though its value is well formed.
         c["obstacles"][0]["size"] = {1, 1, 1};
       },
       "obstacles[0].size: unknown field"},
      {"unknown field", [](json& c) { c["speed"] = 3; }, "level_05.json: speed: unknown field"},
      {"category", [](json& c) { c["category"] = "Expert"; }, "category: \"Expert\" does not match level 5 (Beginner)"},
      {"no legs", [](json& c) { c["route"]["legs"] = json::array(); }, "route.legs: expected at least 1 entries"},
      {"one pose", [](json& c) { c["route"]["legs"][0]["poses"] = json::array({c["route"]["legs"][0]["poses"][0]}); },
       "route.legs[0].poses: expected at least 2 entries"},
      {"direction", [](json& c) { c["route"]["legs"][0]["direction"] = "sideways"; },
       "route.legs[0].direction: expected \"forward\" or \"reverse\", got \"sideways\""},
      {"cube size",
       [](json& c) {
         // Two numbers where three are needed: the length of the array is checked as well as its
         // type.
         c["passingCube"]["size"] = {0.6, 0.5};
       },
       "passingCube.size: expected an array of 3 numbers"},
      {"format", [](json& c) { c["format"] = 3; }, "format: only format 2 is known"},
      {"old format", [](json& c) { c["format"] = 1; },
       "format: format 1 has no \"manoeuvres\"; only format 2 is known"},
      {"no manoeuvres", [](json& c) { c.erase("manoeuvres"); }, "level_05.json: manoeuvres: missing"},
      {"empty manoeuvres", [](json& c) { c["manoeuvres"] = json::array(); }, "manoeuvres: expected at least 1 entries"},
      {"manoeuvres not a list", [](json& c) { c["manoeuvres"] = "forward-bay"; }, "manoeuvres: expected an array"},
      {"unknown manoeuvre",
       [](json& c) {
         // The first name is valid, so the index in the message must point at the second entry, 1.
         c["manoeuvres"] = {"forward-bay", "drift"};
       },
       "level_05.json: manoeuvres[1]: unknown manoeuvre \"drift\""},
      {"manoeuvre spelt with an underscore", [](json& c) { c["manoeuvres"] = {"reverse_bay"}; },
       "manoeuvres[0]: unknown manoeuvre \"reverse_bay\""},
      {"manoeuvre not a text", [](json& c) { c["manoeuvres"] = {7}; }, "manoeuvres[0]: expected a text"},
      {"duplicate manoeuvre",
       [](json& c) {
         // The error points at the repeat, entry 2, and not at entry 0 where the name first
         // stands.
         c["manoeuvres"] = {"slalom", "parallel", "slalom"};
       },
       "manoeuvres[2]: \"slalom\" is listed twice"},
      // What the file holds is quoted in the message, escaped so the message stays one line.
      {"line break in a text", [](json& c) { c["obstacles"][0]["type"] = "co\ne\x01"; },
       "obstacles[0].type: unknown obstacle type \"co\\ne\\x01\""},
      {"line break in a name", [](json& c) { c["spe\red\t"] = 3; }, "level_05.json: spe\\red\\t: unknown field"},
  };
  for (const Breakage& b : cases) {
    // Takes the level afresh for each case, so that one case's damage does not carry into the
    // next.
    json course = LevelJson(5);
    b.apply(course);
    // The document is parsed a second time only when the check fails, to show the message that
    // came instead.
    EXPECT_NE(ParseError(course).find(b.message), std::string::npos)
        << b.what << ": got \"" << ParseError(course) << "\"";
  }
}

TEST(CourseLoader, ReadsEveryManoeuvreNameInTheFilesOrder) {
  json course = course_test::StraightCourse();
  // These are the names in the reverse of the order of kManoeuvres, so a loader that sorted them
  // or returned them in table order would be caught.
  course["manoeuvres"] = {"gate",     "slalom",     "pull-out",    "garage",     "three-point-turn",
                          "parallel", "angled-bay", "reverse-bay", "forward-bay"};
  const content::Course c = content::ParseCourse(course, "t.json");
  // Ties the list above to the table: a manoeuvre added to kManoeuvres fails here until its name
  // is added to the list.
  ASSERT_EQ(c.manoeuvres.size(), std::size(content::kManoeuvres));
  for (size_t i = 0; i < c.manoeuvres.size(); ++i) {
    EXPECT_EQ(content::ManoeuvreName(c.manoeuvres[i]), course["manoeuvres"][i].get<std::string>());
    // Counts back from the end of the table: with nine manoeuvres, entry 0 of the course must be
    // entry 8 of the table.
    EXPECT_EQ(c.manoeuvres[i], content::kManoeuvres[std::size(content::kManoeuvres) - 1 - i]);
  }
}

TEST(CourseLoader, ChecksTheFieldsOfParkedCarsAndGates) {
  json course = course_test::StraightCourse();
  json car = {{"type", "parked_car"},    {"x", 6.0},       {"z", 0.0}, {"yaw", 0.0},
              {"size", {1.8, 1.5, 4.5}}, {"colour", "red"}};
  // The straight course already has six obstacles, so the one added here is number 6 in the
  // messages.
  course["obstacles"].push_back(car);
  EXPECT_NE(
      ParseError(course, "t.json").find("t.json: obstacles[6].colour: expected a colour \"#rrggbb\", got \"red\""),
      std::string::npos);

  // Starts over from a valid course, so the car with the bad colour is gone and the gate takes
  // index 6.
  course = course_test::StraightCourse();
  // The arm is away from its lowered position for up + 2 x move = 4 + 2 = 6 s, which is the whole
  // period and leaves 0 s down.
  json gate = {{"type", "barrier_gate"},
               {"x", 6.0},
               {"z", 0.0},
               {"yaw", 0.0},
               {"armLength", 4.0},
               {"timing", {{"period", 6.0}, {"phase", 0.0}, {"up", 4.0}, {"move", 1.0}}}};
  course["obstacles"].push_back(gate);
  EXPECT_NE(ParseError(course, "t.json")
                .find("obstacles[6].timing.up: up + 2 x move leaves the arm down for less than 0.5 s"),
            std::string::npos);
  // With a period of 9 the arm stays down for 3 s, and this one change must make the whole course
  // valid.
  course["obstacles"][6]["timing"]["period"] = 9.0;
  EXPECT_EQ(ParseError(course, "t.json"), "");
}

TEST(CourseLoader, ReadsTheRowsPaintedLinesAndChecksTheirRanges) {
  json course = course_test::StraightCourse();
  EXPECT_TRUE(content::ParseCourse(course, "t.json").parking.lines.empty());  // a bay on its own has none
  const json line = {{"x", 2.5}, {"z", -20.0}, {"yaw", 90.0}, {"length", 6.5}};
  // The second line's length of 0.3 is the shortest allowed, so the lower end of the range is
  // shown to be accepted.
  course["parking"]["lines"] = {line, {{"x", -2.5}, {"z", -20.0}, {"yaw", 0.0}, {"length", 0.3}}};
  const content::Course c = content::ParseCourse(course, "t.json");
  ASSERT_EQ(c.parking.lines.size(), 2u);
  EXPECT_DOUBLE_EQ(c.parking.lines[0].x, 2.5);
  EXPECT_DOUBLE_EQ(c.parking.lines[0].z, -20.0);
  EXPECT_DOUBLE_EQ(c.parking.lines[0].yaw, 90.0);
  EXPECT_DOUBLE_EQ(c.parking.lines[0].length, 6.5);
  EXPECT_DOUBLE_EQ(c.parking.lines[1].length, 0.3);

  // Unlike in the table above, apply is given just the list of lines here, not the whole course.
  const std::vector<Breakage> cases = {
      {"empty list", [](json& l) { l = json::array(); }, "parking.lines: expected at least 1 entries"},
      {"not a list", [&](json& l) { l = line; }, "parking.lines: expected an array"},
      {"off the area", [](json& l) { l[1]["x"] = 60.5; }, "parking.lines[1].x: 60.5 is out of range [-60, 60]"},
      {"too short", [](json& l) { l[0]["length"] = 0.1; }, "parking.lines[0].length: 0.1 is out of range [0.3, 120]"},
      {"no length", [](json& l) { l[0].erase("length"); }, "parking.lines[0].length: missing"},
      {"a width of its own", [](json& l) { l[0]["width"] = 0.2; }, "parking.lines[0].width: unknown field"},
      {"yaw not a number", [](json& l) { l[1]["yaw"] = "north"; }, "parking.lines[1].yaw: expected a number"},
      {"too many",
       [&](json& l) {
         l = json::array();
         // One line more than the limit of 64. The loop further down shows that exactly 64 are
         // accepted.
         for (int i = 0; i < 65; ++i) l.push_back(line);
       },
       "parking.lines: more than 64 lines"},
  };
  for (const Breakage& b : cases) {
    // Each case spoils its own copy, because the valid course is used again after the loop.
    json broken = course;
    b.apply(broken["parking"]["lines"]);
    EXPECT_NE(ParseError(broken, "t.json").find(b.message), std::string::npos)
        << b.what << ": got \"" << ParseError(broken, "t.json") << "\"";
  }
  // Sixty-four copies of the same line load without error: the limit itself is allowed, and
  // repeated lines are not refused as repeated manoeuvres are.
  course["parking"]["lines"] = json::array();
  for (int i = 0; i < 64; ++i) course["parking"]["lines"].push_back(line);
  EXPECT_EQ(ParseError(course, "t.json"), "");
}

TEST(CourseLoader, NamesTheFileWhenItCannotBeReadOrParsed) {
  const auto dir = std::filesystem::temp_directory_path() / "course_loader_test";
  std::filesystem::create_directories(dir);
  // The text stops in the middle of an object, so parsing fails before the format number is looked
  // at. The temporary stream closes the file at the end of the statement.
  std::ofstream(dir / "level_03.json") << "{ \"format\": 1, ";
  try {
    content::LoadCourse(dir / "level_03.json");
    FAIL() << "a cut-off file loaded";
  } catch (const content::CourseError& e) {
    // A find at position 0 means the message begins with the bare file name, without the folder.
    EXPECT_EQ(std::string(e.what()).rfind("level_03.json: not valid JSON", 0), 0u) << e.what();
  }
  // This file was not written, so it stands for one that cannot be opened; the error has the same
  // type as for bad JSON.
  EXPECT_THROW(content::LoadCourse(dir / "level_04.json"), content::CourseError);
  std::filesystem::remove_all(dir);
}

TEST(CourseLoader, ReadsEveryFieldOfAShippedCourse) {
  const content::Course c = content::LoadCourse(course_test::LevelFile(5));
  // The expected values come from the same file read as plain JSON, so most of the level's numbers
  // can be edited without touching this test. The level number and the category are fixed here.
  const json raw = LevelJson(5);
  EXPECT_EQ(c.level, 5);
  EXPECT_EQ(c.name, raw["name"].get<std::string>());
  EXPECT_EQ(c.category, content::CourseCategory::Beginner);
  ASSERT_EQ(c.manoeuvres.size(), raw["manoeuvres"].size());
  for (size_t i = 0; i < c.manoeuvres.size(); ++i) {
    EXPECT_EQ(content::ManoeuvreName(c.manoeuvres[i]), raw["manoeuvres"][i].get<std::string>());
  }
  EXPECT_DOUBLE_EQ(c.start.yaw, raw["start"]["yaw"].get<double>());
  ASSERT_EQ(c.obstacles.size(), raw["obstacles"].size());
  // Looking at the last obstacle, with the count already equal, shows that the list was read to
  // its end and in order.
  EXPECT_DOUBLE_EQ(c.obstacles.back().x, raw["obstacles"].back()["x"].get<double>());
  EXPECT_DOUBLE_EQ(c.parking.length, raw["parking"]["length"].get<double>());
  EXPECT_DOUBLE_EQ(c.parking.beforeMarker.y, raw["parking"]["markers"]["before"]["y"].get<double>());
  EXPECT_DOUBLE_EQ(c.passingCube.size.y, raw["passingCube"]["size"][1].get<double>());
  ASSERT_EQ(c.route.legs.size(), raw["route"]["legs"].size());
  EXPECT_EQ(c.route.legs[0].poses.size(), raw["route"]["legs"][0]["poses"].size());
}

TEST(CourseLoader, CatalogueHoldsTheNinetySixLevelsInOrderAndRefusesAMisnumberedFile) {
  const auto shipped = course_test::kAssets / "levels";
  const auto all = content::LoadCourseCatalogue(shipped);
  ASSERT_EQ(all.size(), 96u);
  for (int i = 0; i < 96; ++i) {
    // Levels count from 1 and the list from 0, so all[9] is level 10.
    EXPECT_EQ(all[i].level, i + 1);
    EXPECT_EQ(all[i].category, content::CategoryOfLevel(i + 1));
  }
  const auto dir = std::filesystem::temp_directory_path() / "course_catalogue_test";
  // Clears what an earlier run may have left, since a plain copy throws when a target file already
  // exists.
  std::filesystem::remove_all(dir);
  std::filesystem::copy(shipped, dir);
  json ten = LevelJson(10);
  // The file stays valid JSON with a level number of its own, but its name says 10, and the name
  // is what decides.
  ten["level"] = 11;
  std::ofstream(dir / "level_10.json") << ten.dump();
  try {
    content::LoadCourseCatalogue(dir);
    FAIL() << "a misnumbered file loaded";
  } catch (const content::CourseError& e) {
    EXPECT_EQ(std::string(e.what()), "level_10.json: level: 11 does not match the file name");
  }
  std::filesystem::remove_all(dir);
}

TEST(CourseLoader, TheCatalogueIsParsedAgainOnlyWhenAFilesBytesChange) {
  const auto shipped = course_test::kAssets / "levels";
  const auto dir = ScratchDirFor("course_catalogue_read");
  std::filesystem::remove_all(dir);
  std::filesystem::copy(shipped, dir);
  // Read returns a shared pointer to the list of courses, and the comparisons below are of
  // pointers: equal means the very same list, not merely one with equal contents.
  const auto first = content::CourseCatalogue::Read(dir);
  ASSERT_EQ(first->size(), 96u);
  EXPECT_EQ(content::CourseCatalogue::Read(dir), first) << "the same files: the same courses, shared";

  json ten = LevelJson(10);
  ten["name"] = "Renamed";
  // Opening the file for writing empties it first, so level 10 is replaced as a whole.
  std::ofstream(dir / "level_10.json") << ten.dump();
  const auto renamed = content::CourseCatalogue::Read(dir);
  EXPECT_NE(renamed, first);
  EXPECT_EQ((*renamed)[9].name, "Renamed");
  // A new read makes a new list and leaves the old one alone, so code still holding the first
  // pointer goes on seeing the old name.
  EXPECT_EQ((*first)[9].name, LevelJson(10)["name"].get<std::string>()) << "an earlier read stays as it was";

  // The changed number no longer matches the file name. Read must notice the new bytes and throw,
  // not hand back the list it made before.
  ten["level"] = 11;
  std::ofstream(dir / "level_10.json") << ten.dump();
  EXPECT_THROW(content::CourseCatalogue::Read(dir), content::CourseError) << "a bad file still fails";
  // With the file gone there are 95 left, and a catalogue with a gap is refused too.
  std::filesystem::remove(dir / "level_10.json");
  EXPECT_THROW(content::CourseCatalogue::Read(dir), content::CourseError) << "so does a missing one";
  std::filesystem::remove_all(dir);
}

TEST(CourseLoader, VehicleDimensionsAreTheFiveVehiclesInOrder) {
  const auto vehicles = content::LoadVehicleDimensions(course_test::kAssets / "vehicles/dimensions.json");
  ASSERT_EQ(vehicles.size(), 5u);
  const char* names[] = {"Hatchback", "Sedan", "SUV", "Pickup", "Sports"};
  for (int i = 0; i < 5; ++i) {
    // Vehicle numbers count from 1 in the order of the file, so index 3 below is number 4, the
    // Pickup.
    EXPECT_EQ(vehicles[i].number, i + 1);
    EXPECT_EQ(vehicles[i].name, names[i]);
  }
  EXPECT_DOUBLE_EQ(vehicles[3].length, 5.30);
  EXPECT_DOUBLE_EQ(vehicles[3].RearAxleOffset(), 1.60);
}

}  // namespace
