// The `autopilot [TIMEOUT_SECONDS]` script command: its argument, and real headless runs of the
// game in which it drives level 1 to its pass, runs out of time, or finds no level to drive.
#include <gtest/gtest.h>
#include "AppTestFixture.h"

#include <string>

#include "app/ScriptCommand.h"

namespace {

// Tests the command at two levels: the parser alone, then whole runs through ParkingMain. The
// first test gives single lines to ParseScriptLine and looks at either the command's number or the
// error text. The fixture's tests pass a script as standard input, with kToLevelOne in front where
// a level is needed, and judge the run by its exit code and by what landed in out_ and err_.
TEST(AutopilotCommandTest, TheTimeoutIsOptionalAndAPositiveNumberOfSeconds) {
  struct Case {
    const char* line;
    double timeout;     // when it parses
    const char* error;  // otherwise, part of the message
  };
  // With no argument the command still carries one number, 300. A trailing comment is dropped
  // before the argument is read, so `autopilot 2.5  # short` gives 2.5.
  for (const Case& c : {Case{"autopilot", 300.0, nullptr}, Case{"autopilot 90", 90.0, nullptr},
                        Case{"autopilot 2.5  # short", 2.5, nullptr},
                        Case{"autopilot 0", 0, "TIMEOUT_SECONDS must be a number of seconds above 0, not '0'"},
                        Case{"autopilot -4", 0, "above 0, not '-4'"}, Case{"autopilot soon", 0, "not 'soon'"},
                        Case{"autopilot 5 6", 0, "unexpected '6' after the last argument of autopilot"}}) {
    const app::ParsedLine parsed = app::ParseScriptLine(c.line, 3);
    if (c.error) {
      const auto* e = std::get_if<app::ScriptError>(&parsed);
      ASSERT_NE(e, nullptr) << c.line;
      EXPECT_NE(e->Format().find(c.error), std::string::npos) << e->Format();
      EXPECT_EQ(e->Format().rfind("line 3: ", 0), 0u) << e->Format();
      continue;
    }
    const auto* command = std::get_if<app::ScriptCommand>(&parsed);
    ASSERT_NE(command, nullptr) << c.line;
    EXPECT_EQ(command->kind, app::CommandKind::Autopilot);
    EXPECT_EQ(command->numbers, std::vector<double>{c.timeout}) << c.line;
  }
}

class AutopilotRunTest : public AppTest {
 protected:
  int Run(const std::string& lines) { return RunParkingScript("-", lines); }
  static constexpr const char* kToLevelOne =
      "wait 3.6\n"
      "press MainScreen onlevelCategoryButtonClick 1\n"
      "wait 0.6\n"
      "press BeginnerLevelsScreen onLevelButtonClick 1\n"
      "wait 1\n"
      "expect-screens GamePlayScreen\n"
      "expect vehicle.engine false\n";
};

TEST_F(AutopilotRunTest, ItStartsTheEngineWithTheHudAndDrivesLevelOneToItsPass) {
  ASSERT_EQ(Run(std::string(kToLevelOne) + "autopilot 60\n"
                                           "expect-screens GamePlayScreen,LevelPassedScreen\n"
                                           "expect level.passed true\n"
                                           "expect vehicle.engine true\n"
                                           "expect isLevelFailed false\n"
                                           "expect-pref BEGINNER_LEVELS_UNLOCKED 2\n"),
            0)
      << err_.str();
  const std::string out = out_.str();
  EXPECT_NE(out.find("autopilot: level 1 passed after "), std::string::npos) << out;
  EXPECT_NE(out.find("the ring began to fill 1 time,"), std::string::npos) << out;
}

TEST_F(AutopilotRunTest, ALevelNotPassedInTimeFailsTheScriptSayingWhereTheCarIs) {
  EXPECT_EQ(Run(std::string(kToLevelOne) + "autopilot 4\nexpect level.passed false\n"), 1);
  const std::string err = err_.str();
  EXPECT_NE(
      err.find("line 8: autopilot 4: the level passes on the autopilot within 4 s / level 1 timed out after 4.0 s"),
      std::string::npos)
      << err;
  EXPECT_NE(err.find("car at x "), std::string::npos) << err;
  EXPECT_NE(err.find("m along the route (leg 1 of 1"), std::string::npos) << err;
}

TEST_F(AutopilotRunTest, OutsideALevelThereIsNothingToDrive) {
  EXPECT_EQ(Run("wait 3.6\nautopilot\n"), 1);
  EXPECT_NE(
      err_.str().find("line 2: autopilot: the level passes on the autopilot within 300 s / no level is being played"),
      std::string::npos)
      << err_.str();
}

}  // namespace
