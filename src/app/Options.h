#pragma once
// The command line of the parking binary.
//
//   parking [--headless] [--fixed-dt SECONDS] [--data-dir DIR] [--seed N] [--size WxH]
//           [--fullscreen] [--script FILE|-] [--log-level LEVEL] [--frame-log FILE] [--help]
//           [--version]
//
// Options with a value take it as the next argument or after '=' (--seed=7). A repeated
// option keeps its last value. ParseOptions never prints; main() does.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace app {

struct Options {
  bool headless = false;
  std::optional<double> fixedDt;      // seconds per frame; unset: 1/60 headless, real time in a window
  std::string dataDir;                // empty: the platform's data folder
  std::optional<std::uint32_t> seed;  // unset: from the clock
  int width = 1280;
  int height = 720;
  bool sizeGiven = false;  // --size: a window opens at width x height, else at the size kept from the last run
  bool fullscreen = false;
  std::string script;                          // empty: none; "-": standard input
  std::optional<engine::log::Level> logLevel;  // unset: $PARKING_LOG_LEVEL, else info
  std::string frameLog;                        // empty: none; else a file of one line a frame
};

struct ParsedOptions {
  enum class Action { Run, Help, Version, Error };
  Action action = Action::Run;
  Options options;
  std::string error;  // Error: one line naming the bad option and pointing to --help
};

// args excludes the program name.
ParsedOptions ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

// The log level a run uses: --log-level, else the PARKING_LOG_LEVEL value `environment` (null
// when unset), else info. A bad variable value is an error like a bad option's: one line
// naming the variable, in `error`.
std::optional<engine::log::Level> LogLevelFor(const Options& options, const char* environment, std::string& error);

// The frame duration a run simulates: the fixed one, or 0 for real time.
double FrameDurationFor(const Options& options);

}  // namespace app
