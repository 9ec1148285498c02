// Every shipped course can be driven as designed, and a broken course is refused with a message
// that names what is wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <set>
#include <vector>

#include "CourseTestFixtures.h"
#include "content/levels/CourseLoader.h"
#include "content/levels/CourseValidator.h"

namespace {

using course_test::Check;
using course_test::Cone;
using course_test::Pose;
using course_test::StraightCourse;
using course_test::Validator;
using nlohmann::json;

// The static local is filled by the lambda on the first call and returned by reference afterwards,
// so the files are validated once however often a test asks. Reports are pushed in level order
// starting at 1, so level n sits at index n - 1.
const std::vector<content::CourseReport>& ShippedReports() {
  static const std::vector<content::CourseReport> reports = [] {
    std::vector<content::CourseReport> out;
    for (int level = 1; level <= content::kLevelCount; ++level) {
      out.push_back(Validator().ValidateFile(course_test::LevelFile(level)));
    }
    return out;
  }();
  return reports;
}

// The parameter is the level number, counted from 1, so every level becomes a test of its own and
// a failure names its course.
class ShippedCourse : public ::testing::TestWithParam<int> {};

TEST_P(ShippedCourse, LoadsAndPassesTheValidator) {
  const content::CourseReport report = Validator().ValidateFile(course_test::LevelFile(GetParam()));
  EXPECT_TRUE(report.Passed()) << report.Text();
  // The required clearance comes from the level's category, so the same metric is held to a
  // different rule as the levels go up.
  EXPECT_GE(report.metrics.minClearance, content::CourseRules::For(content::CategoryOfLevel(GetParam())).clearance);
  // One entry per vehicle. The size is asserted first because min_element on an empty vector would
  // return end(), which must not be dereferenced. The comparison after it is exact: minClearance
  // has to be the very value of the tightest vehicle.
  ASSERT_EQ(report.metrics.vehicleClearance.size(), 5u);
  EXPECT_EQ(*std::min_element(report.metrics.vehicleClearance.begin(), report.metrics.vehicleClearance.end()),
            report.metrics.minClearance);
}

// Range leaves out its end value, hence the + 1 to include the last level.
INSTANTIATE_TEST_SUITE_P(AllLevels, ShippedCourse, ::testing::Range(1, content::kLevelCount + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names. Level 7 becomes level_07, so the names also sort in level
                           // order.
                           char name[16];
                           std::snprintf(name, sizeof name, "level_%02d", info.param);
                           return std::string(name);
                         });

// Searches for a substring in each problem, so a test can quote just the stable part of a message
// and stop before a computed number, as the "at s = " case does.
bool Mentions(const content::CourseReport& report, const std::string& text) {
  for (const auto& p : report.problems) {
    if (p.find(text) != std::string::npos) return true;
  }
  return false;
}

TEST(CourseValidator, TheHandMadeLaneIsDrivable) {
  const auto report = Check(StraightCourse());
  EXPECT_TRUE(report.Passed()) << report.Text();
  // From z = 20 straight to z = -10.
  EXPECT_NEAR(report.metrics.routeLength, 30.0, 1e-9);
  // Cones 2.5 m from the middle, 0.2 m wide, the widest body 2.0 m: 1.3 m either side.
  EXPECT_NEAR(report.metrics.minClearance, 1.3, 0.01);
  // Each vehicle on its own: 2.5 - 0.2 - half its width (hatchback, sedan, SUV, pickup, sports).
  const double expected[] = {1.41, 1.38, 1.325, 1.30, 1.34};
  // The loop below indexes both lists together, so a different count must stop the test here. The
  // order is the validator's vehicle order, and the smallest value, 1.30, is the overall minimum
  // checked above.
  ASSERT_EQ(report.metrics.vehicleClearance.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_NEAR(report.metrics.vehicleClearance[i], expected[i], 0.01) << "vehicle " << i + 1;
  }
}

// One way to spoil the hand-made lane: apply edits the course in place, and message is text that
// must then appear among the problems.
struct Breakage {
  const char* what;
  std::function<void(json&)> apply;
  const char* message;
};

TEST(CourseValidator, RefusesCoursesThatCannotBeDrivenAsDesigned) {
  // The lane has six cones, so an added one becomes obstacles[6]. Clearance is distance less 0.2
  // for the cone and 1.0 for half the pickup: a cone at x = 1.4 leaves 0.20, under the 0.25 of
  // level 30, and one on the middle gives -1.20, an overlap. The cube moved to x = 0.9 spans 0.6
  // to 1.2, still inside the 3 m wide bay but clear of the car's centre, so that case reaches the
  // route rule and not the bay rule.
  const Breakage cases[] = {
      {"obstacle on the start", [](json& c) { c["obstacles"].push_back(Cone(0.0, 21.0)); },
       "test.json: start: the Pickup standing at the start is -1.20 m from obstacles[6] (cone at 0.00, 21.00)"},
      {"route through a cone", [](json& c) { c["obstacles"].push_back(Cone(0.3, 4.0)); },
       "test.json: route: the Pickup hits obstacles[6] (cone at 0.30, 4.00) at s = "},
      {"a cone too close to the lane", [](json& c) { c["obstacles"].push_back(Cone(1.4, 4.0)); },
       "route: the Pickup passes 0.20 m from obstacles[6] (cone at 1.40, 4.00)"},
      {"cube outside the bay", [](json& c) { c["passingCube"]["z"] = -14.0; },
       "test.json: passingCube: does not lie inside the parking area"},
      {"route ending off the cube", [](json& c) { c["passingCube"]["x"] = 0.9; },
       "route: ends with the car's centre off the passing cube"},
      {"bay too small for the pickup", [](json& c) { c["parking"]["length"] = 5.0; },
       "parking: the Pickup at the end of the route does not stand inside the parking area"},
      {"cube not covered",
       [](json& c) {
         // 2.0 m across is wider than the hatchback, whose 1.41 m clearance above puts it at 1.78
         // m.
         c["passingCube"]["size"] = {2.0, 0.5, 0.6};
       },
       "passingCube: the Hatchback at the end of the route does not cover the passing cube"},
      {"route not from the start", [](json& c) { c["start"] = Pose(0.0, 19.0, 0.0); },
       "route.legs[0].poses[0]: is not the start pose"},
      {"leaves the area", [](json& c) { c["route"]["legs"][0]["poses"][1] = Pose(0.0, -59.0, 0.0); },
       "route: the Pickup leaves the course area"},
      {"marker elsewhere", [](json& c) { c["parking"]["markers"]["after"]["x"] = 5.0; },
       "parking.markers.after: lies outside the parking area"},
  };
  for (const Breakage& b : cases) {
    // A fresh course for each case, so that breakages do not pile up. One breakage may cause
    // several problems, which is why the check looks for the message and does not compare the
    // whole list.
    json course = StraightCourse();
    b.apply(course);
    const auto report = Check(course);
    EXPECT_TRUE(Mentions(report, b.message)) << b.what << ":\n" << report.Text();
  }
}

TEST(CourseValidator, RefusesTurnsTighterThanThePickupCanDrive) {
  // Heading lines meet 9.6 m ahead of the pickup's rear axle but only 2.4 m before its second
  // pose: a 2.4 m radius.
  json c = StraightCourse();
  // Without the cones, the turn is not mixed up with obstacles that the new route would pass.
  c["obstacles"] = json::array();
  // The heading lines meet at (0, 12), 8 m from the first centre and 4 m from the second. With the
  // rear axle 1.6 m behind the centre these become 9.6 and 2.4, and the shorter one limits a 90
  // degree arc.
  c["route"]["legs"][0]["poses"] = {Pose(0, 20, 0), Pose(-4, 12, 90), Pose(-14, 12, 90)};
  course_test::PutBayAt(c, -14, 12, 90);
  const auto report = Check(c);
  EXPECT_TRUE(
      Mentions(report, "route.legs[0].poses[1]: the Pickup would turn on a radius of 2.40 m, tighter than 6.50 m"))
      << report.Text();
}

TEST(CourseValidator, AGearChangeMayStandOnAnArcButTheRouteMustStillJoinUp) {
  // The routes the generator's own checks take too (tools/courses/test_check.py).
  std::ifstream in(std::filesystem::path(PARKING_SOURCE_DIR) / "tests/content/fixtures/gear_change_routes.json");
  ASSERT_TRUE(in) << "fixture missing";
  const json fixture = json::parse(in);
  // With no cases the loop would check nothing and the test would still pass.
  ASSERT_FALSE(fixture["cases"].empty());
  for (const json& k : fixture["cases"]) {
    json c = StraightCourse();
    c["obstacles"] = json::array();
    json legs = json::array();
    for (const json& leg : k["legs"]) {
      json poses = json::array();
      // The fixture stores a pose as an array in the order x, z, yaw.
      for (const json& p : leg["poses"]) poses.push_back(Pose(p[0], p[1], p[2]));
      legs.push_back({{"direction", leg["direction"]}, {"poses", poses}});
    }
    c["route"]["legs"] = legs;
    // The start and the bay follow the case's first and last poses. Otherwise the report would
    // hold problems about the route's ends, and the cases meant to pass would fail.
    c["start"] = legs[0]["poses"][0];
    const json& end = legs.back()["poses"].back();
    course_test::PutBayAt(c, end["x"], end["z"], end["yaw"]);
    const auto report = Check(c);
    // A null "refused" marks a route that must pass; otherwise its "cpp" entry is the text to
    // find. The case is const, and operator[] cannot add a missing key to it, so each case must
    // carry "refused".
    if (k["refused"].is_null()) {
      EXPECT_TRUE(report.Passed()) << k["what"] << ":\n" << report.Text();
    } else {
      EXPECT_TRUE(Mentions(report, k["refused"]["cpp"])) << k["what"] << ":\n" << report.Text();
    }
  }

  // Two legs in the same direction are one leg.
  json c = StraightCourse();
  c["obstacles"] = json::array();
  c["route"]["legs"][0]["poses"] = {Pose(0, 20, 0), Pose(0, 10, 0)};
  // The second leg begins exactly at the pose where the first one ends, so the legs join up and
  // the repeated direction is what is tested.
  c["route"]["legs"].push_back({{"direction", "forward"}, {"poses", {Pose(0, 10, 0), Pose(-7.4, 1.4, 90)}}});
  course_test::PutBayAt(c, -7.4, 1.4, 90);
  EXPECT_TRUE(Mentions(Check(c), "route.legs[1]: drives in the same direction as the leg before it"))
      << Check(c).Text();
}

// The period is always up + 6 s, so changing how long the arm stays up leaves the rest of the
// cycle the same length.
json Gate(double x, double z, double yaw, double armLength, double up) {
  return {{"type", "barrier_gate"},
          {"x", x},
          {"z", z},
          {"yaw", yaw},
          {"armLength", armLength},
          {"timing", {{"period", up + 6.0}, {"phase", 0.0}, {"up", up}, {"move", 1.0}}}};
}

TEST(CourseValidator, AGateAcrossTheLaneMustStayUpLongEnoughToCrossAtACrawl) {
  // The support 3 m left of the lane at z = 4, the arm reaching 6 m across it.
  json c = StraightCourse();
  c["obstacles"].push_back(Gate(-3.0, 4.0, 0.0, 6.0, 2.0));
  auto report = Check(c);
  EXPECT_TRUE(Mentions(report, "obstacles[6] (barrier_gate at -3.00, 4.00): the Pickup needs ")) << report.Text();
  EXPECT_TRUE(Mentions(report, "but it stays up only 2.0 s")) << report.Text();

  // Both values change together to keep the 6 s that Gate() leaves outside the up time: 4.5 + 6.0
  // = 10.5.
  c["obstacles"][6]["timing"]["up"] = 4.5;
  c["obstacles"][6]["timing"]["period"] = 10.5;
  report = Check(c);
  EXPECT_TRUE(report.Passed()) << report.Text();
  // The gate counts once here, although each vehicle has its own entry in crossings.
  EXPECT_EQ(report.metrics.gatesCrossed, 1);
  ASSERT_EQ(report.crossings.size(), 5u);  // one per vehicle
  for (const auto& g : report.crossings) {
    // The body, 4 to 5.3 m long, plus the arm and the clearance either side, centred near s = 16.
    EXPECT_GT(g.sEnd - g.sBegin, 4.0);
    EXPECT_LT(g.sEnd - g.sBegin, 6.3);
    // The car's centre reaches the gate at s = 16, having driven from z = 20 to z = 4. The stretch
    // must begin well before that, since the nose gets there first, and end after it, when the
    // tail is through.
    EXPECT_LT(g.sBegin, 16.0 - 1.6);
    EXPECT_GT(g.sEnd, 16.0);
  }
}

// The same gate is tried in two directions: only an arm that crosses the driven path brings in the
// timing rule, so 1 s up does no harm while the arm lies alongside.
TEST(CourseValidator, AGateBesideTheLaneIsJustAnObstacleWhileItsArmIsDown) {
  json c = StraightCourse();
  // Arm along the lane's right edge, pointing towards -z (right(90) is -z).
  c["obstacles"].push_back(Gate(2.2, 6.0, 90.0, 4.0, 1.0));
  auto report = Check(c);
  EXPECT_TRUE(report.Passed()) << report.Text();
  EXPECT_EQ(report.metrics.gatesCrossed, 0);

  // The arm now runs from x = 2.2 to x = -1.8, over the lane's middle at x = 0.
  c["obstacles"][6]["yaw"] = 180.0;  // the arm across the lane: now crossed, and 1 s up is too short
  report = Check(c);
  EXPECT_TRUE(Mentions(report, "but it stays up only 1.0 s")) << report.Text();
}

TEST(CourseValidator, ALoadingErrorIsTheReportsOneProblem) {
  const auto report = Validator().ValidateFile(course_test::kAssets / "levels" / "level_00.json");
  ASSERT_EQ(report.problems.size(), 1u);
  // rfind with position 0 can match only at the very start, so this tests for a prefix. The
  // message has to open with the bare file name, without its directories.
  EXPECT_EQ(report.problems[0].rfind("level_00.json: cannot be opened", 0), 0u) << report.problems[0];
}

// An empty list gives 0 instead of a division by zero.
double Mean(const std::vector<double>& v) {
  double s = 0.0;
  for (double x : v) s += x;
  return v.empty() ? 0.0 : s / v.size();
}

TEST(CourseCatalogue, GetsHarderAcrossAndWithinTheCategories) {
  std::vector<double> corridor[4], length[4], firstThird[4], lastThird[4];
  int reversing[4] = {0, 0, 0, 0};
  int reversingEarly = 0;  // in Beginner's first nine levels
  int gates[4] = {0, 0, 0, 0};
  for (int level = 1; level <= content::kLevelCount; ++level) {
    const auto& r = ShippedReports()[level - 1];
    // Categories are blocks of 24 levels: level 25 gives c = 1, n = 0. The arrays have four slots,
    // which covers levels up to 96.
    const int c = (level - 1) / 24;
    const int n = (level - 1) % 24;
    corridor[c].push_back(r.metrics.meanCorridor);
    length[c].push_back(r.metrics.routeLength);
    // The first and last eight levels of a category are compared; the middle eight are in neither
    // group, so single levels there may vary freely.
    if (n < 8) firstThird[c].push_back(r.metrics.meanCorridor);
    if (n >= 16) lastThird[c].push_back(r.metrics.meanCorridor);
    // The comparison adds 1 for a course with more than one leg. Neighbouring legs must differ in
    // direction, so such a course includes reversing.
    reversing[c] += r.metrics.legs > 1;
    if (c == 0 && n < 9) reversingEarly += r.metrics.legs > 1;
    gates[c] += r.metrics.gatesCrossed;
  }
  for (int c = 0; c < 4; ++c) {
    // A smaller mean corridor is a tighter course, so the earlier group must have the larger mean.
    EXPECT_GT(Mean(firstThird[c]), Mean(lastThird[c])) << "category " << c + 1 << " does not tighten";
    if (c > 0) {
      EXPECT_GT(Mean(corridor[c - 1]), Mean(corridor[c])) << "category " << c + 1 << " is roomier than the one before";
      EXPECT_LT(Mean(length[c - 1]), Mean(length[c])) << "category " << c + 1 << " is shorter than the one before";
    }
  }
  // Beginner teaches one thing at a time: forward bays first, reversing (and a first parallel
  // park) only in its later levels; the timed gates come after it.
  EXPECT_EQ(reversingEarly, 0) << "Beginner's first levels park forward";
  // More than half of the category's 24 levels.
  EXPECT_GT(reversing[1], 12) << "Intermediate reverses into bays";
  EXPECT_EQ(gates[0], 0) << "Beginner crosses no gate";
  EXPECT_GT(gates[3], gates[2]) << "Expert times more gates";
}

TEST(CourseCatalogue, EachCategoryMixesManoeuvresAndNoTwoNeighboursAskTheSame) {
  const auto courses = content::LoadCourseCatalogue(course_test::kAssets / "levels");
  // Asserted because the loops below index the list by category and position, up to 95.
  ASSERT_EQ(courses.size(), 96u);
  for (int c = 0; c < 4; ++c) {
    std::set<content::Manoeuvre> kinds;
    int mostLegs = 0;
    for (int n = 0; n < 24; ++n) {
      const auto& course = courses[static_cast<size_t>(c * 24 + n)];
      kinds.insert(course.manoeuvres.begin(), course.manoeuvres.end());
      mostLegs = std::max(mostLegs, static_cast<int>(course.route.legs.size()));
      // The comparison starts anew in each category, so its first level is not compared with the
      // last level of the one before. The index is one less than the level: c = 1, n = 1 compares
      // indexes 24 and 25, levels 25 and 26.
      if (n > 0) {
        EXPECT_NE(course.manoeuvres, courses[static_cast<size_t>(c * 24 + n - 1)].manoeuvres)
            << "levels " << c * 24 + n << " and " << c * 24 + n + 1 << " ask the same";
      }
    }
    EXPECT_GE(kinds.size(), 5u) << "category " << c + 1;
    // Four legs mean three gear changes. The first category is exempt.
    if (c > 0) {
      EXPECT_GE(mostLegs, 4) << "category " << c + 1 << " has no course of several gear changes";
    }
  }
}

TEST(CourseCatalogue, EveryCourseIsItsOwn) {
  std::set<std::string> names;
  std::set<long long> starts;
  for (const auto& c : content::LoadCourseCatalogue(course_test::kAssets / "levels")) {
    names.insert(c.name);
    // Packs the start position, rounded to centimetres, into one number: x = 1.25, z = -3.00 gives
    // 125 * 100000 - 300 = 12499700. Keys stay distinct while z is within 500 m of zero. The yaw
    // is left out, so two courses starting on the same spot count as equal even if they face
    // different ways.
    starts.insert(std::llround(c.start.x * 100) * 100000 + std::llround(c.start.z * 100));
  }
  // A set drops duplicates, so a repeated name or start makes its size fall short of the 96
  // courses.
  EXPECT_EQ(names.size(), 96u);
  EXPECT_EQ(starts.size(), 96u);
}

}  // namespace
