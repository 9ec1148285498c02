// The log's one format and level filter, and the reports of failed checks.
#include <gtest/gtest.h>

#include <limits>

#include "CheckFailure.h"
#include "LogCapture.h"
#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SingleInstance.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

namespace log = engine::log;
using log::Level;

// The prefix belongs to the log as a whole, not to a single call, so the order of steps matters
// here: lines written between the two SetPrefix calls carry "parking: ", and the one after them
// does not.
TEST(LogTest, EveryLineHasThePrefixLevelAndChannel) {
  LogCapture capture;
  log::SetPrefix("parking");
  log::Warning("store", "could not read x");
  // The "0x" stands in the format and %x adds only the digits, so 0x502 comes out as "0x502".
  log::Writef(Level::Error, "render", "GL error 0x%x in frame %d", 0x502, 7);
  // A message with line breaks becomes one traceable line per piece; a final break adds none.
  log::Error("render", "sky program does not link:\nline 1\nline 2\n");
  // An empty prefix takes its colon and space with it: the last expected line starts straight at
  // "info".
  log::SetPrefix("");
  log::Info("app", "no prefix");
  EXPECT_EQ(capture.lines, (std::vector<std::string>{
                               "parking: warning [store] could not read x",
                               "parking: error [render] GL error 0x502 in frame 7",
                               "parking: error [render] sky program does not link:",
                               "parking: error [render] line 1",
                               "parking: error [render] line 2",
                               "info [app] no prefix",
                           }));
}

TEST(LogTest, TheLevelDropsWhatIsLessImportantButNeverAnError) {
  LogCapture capture;
  // Each row pairs a level with the lines that must survive it, from four at Debug down to the
  // error alone at Error.
  const std::vector<std::pair<Level, std::vector<std::string>>> cases = {
      {Level::Debug, {"debug [t] d", "info [t] i", "warning [t] w", "error [t] e"}},
      {Level::Info, {"info [t] i", "warning [t] w", "error [t] e"}},
      {Level::Warning, {"warning [t] w", "error [t] e"}},
      {Level::Error, {"error [t] e"}},
  };
  for (const auto& [level, expected] : cases) {
    // The capture gathers over the whole test. Without this, the Info row would see the four lines
    // of the Debug row before its own three.
    capture.lines.clear();
    log::SetLevel(level);
    log::Debug("t", "d");
    log::Info("t", "i");
    log::Warning("t", "w");
    log::Error("t", "e");
    EXPECT_EQ(capture.lines, expected) << log::LevelName(level);
  }
}

TEST(LogTest, LevelNamesRoundTripAndNothingElseParses) {
  for (Level l : {Level::Debug, Level::Info, Level::Warning, Level::Error})
    EXPECT_EQ(log::ParseLevel(log::LevelName(l)), l);
  // Parsing takes the exact lower-case name only: another case, a short form, a trailing space and
  // an empty string all give a result that tests false.
  for (const char* bad : {"", "INFO", "warn", "info ", "verbose"}) EXPECT_FALSE(log::ParseLevel(bad)) << bad;
}

TEST(CheckTest, AMisuseReportNamesTheExpressionTheLineAndTheFix) {
  // Counts on the check standing on the very next line; a line put between the two breaks the
  // comparison below.
  const int line = __LINE__ + 1;
  const std::string said = CheckFailureOf([] { ENGINE_REQUIRE(1 + 1 == 3, "add better"); });
  // The check runs inside a lambda, so the function it reports is operator().
  EXPECT_EQ(said, "misuse: '1 + 1 == 3' failed at ErrorPolicyTest.cpp:" + std::to_string(line) +
                      " in operator(): add better");
  // A check that holds reports nothing, which CheckFailureOf gives back as an empty string.
  EXPECT_EQ(CheckFailureOf([] { ENGINE_REQUIRE(true, "never said"); }), "");
}

TEST(CheckTest, TheDefaultFailureWritesOneErrorLineAndAborts) {
  // In this style the death test runs the test program again for the dying statement, so the
  // prefix set there stays in the child process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        log::SetPrefix("parking");
        ENGINE_REQUIRE_WHAT(false, "'speed' is not finite", "guard the division");
      },
      "parking: error \\[assert\\] misuse: 'speed' is not finite at ErrorPolicyTest.cpp:[0-9]+ in TestBody: "
      "guard the division");
}

TEST(CheckTest, ThePhysicsFiniteCheckNamesTheValueAndTheFix) {
  // Only pieces of the report are matched, because the whole text holds a line number in
  // PhysicsWorld.cpp that moves with edits there.
  const std::string said = CheckFailureOf([] {
    engine::PhysicsWorld world;
    world.SetGravity({0.0f, std::numeric_limits<float>::quiet_NaN(), 0.0f});
  });
  EXPECT_NE(said.find("misuse: 'gravity' is not finite (NaN or infinity) at PhysicsWorld.cpp:"), std::string::npos)
      << said;
  EXPECT_NE(said.find("guard the division or normalisation"), std::string::npos) << said;
}

// Told names the place its instance is made and Untold does not, so between them they reach both
// wordings of the advice.
struct Told : engine::Behaviour, engine::SingleInstance<Told> {
  static constexpr const char* instanceMadeIn = "the scene builder of the test";
};
struct Untold : engine::Behaviour, engine::SingleInstance<Untold> {};

TEST(SingleInstanceTest, UsingAnInstanceNobodyMadeSaysWhereToMakeIt) {
  EXPECT_FALSE(Told::Instance()) << "asking is fine; an empty instance tests false";
  EXPECT_FALSE(Told::Instance().get());
  // Asking for the instance is allowed; going through it with -> is what reports.
  const std::string told = CheckFailureOf([] { Told::Instance()->enabled(); });
  EXPECT_NE(told.find("Told: no instance yet"), std::string::npos) << told;
  EXPECT_NE(told.find("add it in the scene builder of the test"), std::string::npos) << told;
  // The * operator must report as -> does. Taking the address uses it without calling a member.
  const std::string untold = CheckFailureOf([] { (void)&*Untold::Instance(); });
  EXPECT_NE(untold.find("Untold: no instance yet"), std::string::npos) << untold;
  EXPECT_NE(untold.find("add it to the scene that should make it"), std::string::npos) << untold;
}

}  // namespace
