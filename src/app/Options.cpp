/*
 * Turns the argument list into settings for one run, an early exit for help or version, or a
 * one-line error. ParseOptions walks the arguments left to right, looks up names that take a value
 * in a table of setters, and tests what is left against the plain flags. A setter writes straight
 * into the result and answers only true or false; the loop words the complaint from the phrase
 * stored beside it. LogLevelFor and FrameDurationFor work on the finished options, so they come
 * after parsing.
 */
#include "app/Options.h"
#include "app/DecimalText.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

namespace app {

namespace {

// The bound keeps the casts to int in ParseSize lossless; the --size message below spells out the
// same number.
constexpr int kMaxSide = 16384;

std::string Bad(const std::string& text) { return "parking: " + text + " (see --help)"; }

// May leave a number in out even when it returns false: "12x" stores 12 and then fails. Callers
// therefore parse into a local first.
bool ParseUnsigned(const std::string& text, std::uint64_t max, std::uint64_t& out) {
  if (text.empty() || text.front() == '+' || text.front() == '-') return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // ptr == end demands that the whole text was used, and a number too big for 64 bits fails
  // through ec before max is compared.
  return ec == std::errc() && ptr == end && out <= max;
}

// Zero must stay refused, because FrameDurationFor uses 0 to mean real time.
bool ParseSeconds(const std::string& text, double& out) { return ParseDecimal(text, out) && out > 0.0 && out <= 1.0; }

// Splits at the first x, so "1280x720" gives 1280 and 720, while "1x2x3" fails on its second part
// "2x3". w and h change only once both sides have passed.
bool ParseSize(const std::string& text, int& w, int& h) {
  const auto x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  std::uint64_t a = 0, b = 0;
  if (!ParseUnsigned(text.substr(0, x), kMaxSide, a) || !ParseUnsigned(text.substr(x + 1), kMaxSide, b)) return false;
  if (a == 0 || b == 0) return false;
  w = static_cast<int>(a);
  h = static_cast<int>(b);
  return true;
}

}  // namespace

std::string UsageText() {
  return "usage: parking [options]\n"
         "  --headless          no window and no sound device; frames advance by the fixed\n"
         "                      frame duration as fast as the machine allows\n"
         "  --fixed-dt SECONDS  frame duration to simulate, above 0 and at most 1 (headless\n"
         "                      default 1/60; in a window the default is real time, at most\n"
         "                      60 frames a second)\n"
         "  --data-dir DIR      where the settings store lives (default: $XDG_DATA_HOME/parking\n"
         "                      or ~/.local/share/parking)\n"
         "  --seed N            seed of the game's random draws, 0 to 4294967295 (default:\n"
         "                      from the clock)\n"
         "  --size WxH          window size for this run (default: the size the window had\n"
         "                      last, else 1280x720)\n"
         "  --fullscreen        fill the screen for this run (F11 or Alt+Return switches;\n"
         "                      the game remembers that choice)\n"
         "  --script FILE       run an automation script, then exit with its status;\n"
         "                      '-' reads the commands from standard input\n"
         "  --log-level LEVEL   the least important diagnostics shown on stderr: debug,\n"
         "                      info, warning or error (default: $PARKING_LOG_LEVEL, else info)\n"
         "  --frame-log FILE    write one line a frame to FILE: its number, its wall-clock\n"
         "                      milliseconds, and 1 while a scene load runs (else 0)\n"
         "  --help              print this help\n"
         "  --version           print the version\n";
}

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
  ParsedOptions result;
  Options& o = result.options;
  // Returns a copy of result, which still holds the options set before the bad one.
  auto fail = [&](const std::string& text) {
    result.action = ParsedOptions::Action::Error;
    result.error = Bad(text);
    return result;
  };

  using Setter = std::function<bool(const std::string&)>;
  // A path that may not be empty: it names a folder or a file, or "-" for the script.
  auto path = [](std::string& into) -> Setter {
    // The setter keeps a reference to a field of result.options, so the table must not outlive
    // result.
    return [&into](const std::string& v) {
      if (v.empty()) return false;
      into = v;
      return true;
    };
  };
  // Maps each name to its setter and to the phrase that completes "--seed needs ...".
  const std::map<std::string, std::pair<Setter, const char*>> valued = {
      {"--fixed-dt",
       {[&](const std::string& v) {
          double s = 0;
          if (!ParseSeconds(v, s)) return false;
          o.fixedDt = s;
          return true;
        },
        "a number of seconds above 0 and at most 1"}},
      {"--data-dir", {path(o.dataDir), "a folder"}},
      {"--seed",
       {[&](const std::string& v) {
          std::uint64_t n = 0;
          if (!ParseUnsigned(v, 0xFFFFFFFFull, n)) return false;
          // The maximum passed above makes this cast lossless.
          o.seed = static_cast<std::uint32_t>(n);
          return true;
        },
        "a whole number from 0 to 4294967295"}},
      {"--size",
       {[&](const std::string& v) {
          if (!ParseSize(v, o.width, o.height)) return false;
          // Tells an explicit 1280x720 from the same numbers left as defaults.
          o.sizeGiven = true;
          return true;
        },
        "WIDTHxHEIGHT, each 1 to 16384, like 1280x720"}},
      {"--script", {path(o.script), "a script file or '-'"}},
      {"--log-level",
       {[&](const std::string& v) {
          o.logLevel = engine::log::ParseLevel(v);
          return o.logLevel.has_value();
        },
        "debug, info, warning or error"}},
      {"--frame-log", {path(o.frameLog), "a file"}},
  };

  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> inlineValue;
    if (name.rfind("--", 0) == 0) {
      // Cuts at the first '=' only: "--data-dir=a=b" gives the name --data-dir and the value
      // "a=b".
      if (auto eq = name.find('='); eq != std::string::npos) {
        inlineValue = name.substr(eq + 1);
        name = name.substr(0, eq);
      }
    }
    if (auto it = valued.find(name); it != valued.end()) {
      std::string value;
      // An inline value may be empty, as in "--script=", and still counts as given; the path
      // setters then refuse it.
      if (inlineValue) {
        value = *inlineValue;
      } else if (i + 1 < args.size()) {
        // Takes the next argument as it stands, leading dash included, which is what lets
        // "--script -" work. The increment keeps the loop from reading it again as an option.
        value = args[++i];
      } else {
        return fail(name + " needs " + it->second.second);
      }
      if (!it->second.first(value)) return fail(name + " needs " + it->second.second + ", not '" + value + "'");
      continue;
    }
    if (inlineValue) return fail("option " + name + " takes no value");
    if (name == "--headless") {
      o.headless = true;
    } else if (name == "--fullscreen") {
      o.fullscreen = true;
    } else if (name == "--help" || name == "-h") {
      // Leaves at once, so arguments after --help go unchecked, while a mistake before it has
      // already been reported.
      result.action = ParsedOptions::Action::Help;
      return result;
    } else if (name == "--version") {
      result.action = ParsedOptions::Action::Version;
      return result;
    } else if (name.rfind("-", 0) == 0) {
      return fail("unknown option '" + name + "'");
    } else {
      return fail("unexpected argument '" + name + "'");
    }
  }
  return result;
}

std::optional<engine::log::Level> LogLevelFor(const Options& options, const char* environment, std::string& error) {
  // The option wins before the variable is looked at, so a bad variable cannot stop a run that
  // names its level.
  if (options.logLevel) return options.logLevel;
  // Null has to be handled before the pointer is used as text below.
  if (!environment) return engine::log::Level::Info;
  if (auto level = engine::log::ParseLevel(environment)) return level;
  error = Bad(std::string("PARKING_LOG_LEVEL needs ") + engine::log::LevelNames() + ", not '" + environment + "'");
  return std::nullopt;
}

double FrameDurationFor(const Options& options) {
  if (options.fixedDt) return *options.fixedDt;
  // 0 is the marker for real time, not a duration.
  return options.headless ? 1.0 / 60.0 : 0.0;
}

}  // namespace app
