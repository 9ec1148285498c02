/*
 * Checks how command-line arguments become options, an action or an error. ParseOptions settles
 * the action first; the options it returns then go to FrameDurationFor and LogLevelFor, which work
 * out the values that depend on more than one source. Refusals are checked by the text of their
 * messages.
 */
#include <gtest/gtest.h>

#include "app/Options.h"

using app::ParsedOptions;
using app::ParseOptions;
using Action = ParsedOptions::Action;

namespace {

// A value may follow its option as the next argument or after an equals sign. A lone "-" is taken
// as the script's value, not as another option.
TEST(OptionsTest, GoodOptionsInBothSpellings) {
  const ParsedOptions p =
      ParseOptions({"--headless", "--fixed-dt", "0.02", "--data-dir=/tmp/d", "--seed", "4294967295", "--size",
                    "800x600", "--fullscreen", "--script", "-", "--log-level=debug", "--frame-log", "/tmp/f.log"});
  // The optional values below are dereferenced, so a failed parse must end the test here.
  ASSERT_EQ(p.action, Action::Run) << p.error;
  EXPECT_TRUE(p.options.headless);
  EXPECT_DOUBLE_EQ(*p.options.fixedDt, 0.02);
  EXPECT_EQ(p.options.dataDir, "/tmp/d");
  EXPECT_EQ(*p.options.seed, 4294967295u);
  EXPECT_EQ(p.options.width, 800);
  EXPECT_EQ(p.options.height, 600);
  EXPECT_TRUE(p.options.fullscreen);
  EXPECT_EQ(p.options.script, "-");
  EXPECT_EQ(p.options.logLevel, engine::log::Level::Debug);
  EXPECT_EQ(p.options.frameLog, "/tmp/f.log");
}

// A duration of 0 means real time. Headless alone gives 1/60, and an explicit --fixed-dt is used
// as given.
TEST(OptionsTest, DefaultsAndFrameDurations) {
  const ParsedOptions none = ParseOptions({});
  ASSERT_EQ(none.action, Action::Run);
  EXPECT_FALSE(none.options.headless);
  EXPECT_FALSE(none.options.seed);
  EXPECT_EQ(none.options.width, 1280);
  EXPECT_EQ(none.options.height, 720);
  EXPECT_DOUBLE_EQ(app::FrameDurationFor(none.options), 0.0);  // real time in a window
  EXPECT_DOUBLE_EQ(app::FrameDurationFor(ParseOptions({"--headless"}).options), 1.0 / 60.0);
  EXPECT_DOUBLE_EQ(app::FrameDurationFor(ParseOptions({"--fixed-dt", "0.5"}).options), 0.5);
}

// Arguments are taken in order: --help settles the matter before --bogus is reached, and an
// ordinary option in front of --version does not get in its way.
TEST(OptionsTest, HelpAndVersionWinOverWhatFollows) {
  EXPECT_EQ(ParseOptions({"--help", "--bogus"}).action, Action::Help);
  EXPECT_EQ(ParseOptions({"--headless", "--version"}).action, Action::Version);
  EXPECT_NE(app::UsageText().find("--fixed-dt SECONDS"), std::string::npos);
  EXPECT_NE(app::UsageText().find("--log-level LEVEL"), std::string::npos);
}

TEST(OptionsTest, BadOptionsNameThemselvesAndPointToHelp) {
  // Each row pairs the arguments with a piece of the message they must cause. Values are read
  // whole, so "0.1s" and "12abc" are refused and not cut to their leading number. A step of 2 is
  // too long, though 0.5 passes in the test above. Level names must be in lower case.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"stray"}, "unexpected argument 'stray'"},
      {{"--fixed-dt"}, "--fixed-dt needs"},
      {{"--fixed-dt", "0"}, "--fixed-dt needs"},
      {{"--fixed-dt", "-1"}, "--fixed-dt needs"},
      {{"--fixed-dt", "nan"}, "--fixed-dt needs"},
      {{"--fixed-dt", "2"}, "--fixed-dt needs"},
      {{"--fixed-dt", "0.1s"}, "'0.1s'"},
      {{"--seed", "-3"}, "--seed needs"},
      {{"--seed", "4294967296"}, "--seed needs"},
      {{"--seed", "12abc"}, "--seed needs"},
      {{"--size", "800"}, "--size needs"},
      {{"--size", "0x600"}, "--size needs"},
      {{"--size", "800x-600"}, "--size needs"},
      {{"--size", "99999x600"}, "--size needs"},
      {{"--script"}, "--script needs"},
      {{"--data-dir="}, "--data-dir needs"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--log-level"}, "--log-level needs debug, info, warning or error"},
      {{"--log-level", "loud"}, "--log-level needs debug, info, warning or error, not 'loud'"},
      {{"--log-level=WARNING"}, "not 'WARNING'"},
  };
  for (const auto& [args, text] : cases) {
    const ParsedOptions p = ParseOptions(args);
    EXPECT_EQ(p.action, Action::Error) << args[0];
    EXPECT_NE(p.error.find(text), std::string::npos) << p.error;
    EXPECT_NE(p.error.find("--help"), std::string::npos) << p.error;
    // The message has to stay on a single line, whatever the argument was.
    EXPECT_EQ(p.error.find('\n'), std::string::npos) << "one line: " << p.error;
  }
}

// The option wins over the variable, the variable over the default; a bad variable is refused
// only when it is the one that counts.
TEST(OptionsTest, TheLogLevelComesFromTheOptionThenTheVariableThenInfo) {
  using engine::log::Level;
  // A null environment stands for an unset variable, and an empty level for a refusal.
  struct Case {
    std::vector<std::string> args;
    const char* environment;
    std::optional<Level> level;
  };
  const std::vector<Case> cases = {
      {{}, nullptr, Level::Info},
      {{}, "warning", Level::Warning},
      {{"--log-level", "error"}, "debug", Level::Error},
      {{"--log-level", "debug"}, "nonsense", Level::Debug},
      {{}, "nonsense", std::nullopt},
      {{}, "", std::nullopt},
  };
  for (const Case& c : cases) {
    std::string error;
    const ParsedOptions p = ParseOptions(c.args);
    // Parsing succeeds in every row, even beside a bad variable, because the variable is only
    // looked at by LogLevelFor.
    ASSERT_EQ(p.action, Action::Run) << p.error;
    EXPECT_EQ(app::LogLevelFor(p.options, c.environment, error), c.level) << (c.environment ? c.environment : "unset");
    // Only the refused rows have a message to check.
    if (c.level) continue;
    EXPECT_NE(error.find("PARKING_LOG_LEVEL needs debug, info, warning or error, not '"), std::string::npos) << error;
    // Searching backwards from position 0 can only match at the very start, so this tests the
    // prefix.
    EXPECT_EQ(error.rfind("parking: ", 0), 0u) << error;
  }
}

}  // namespace
