// Automation scripts and the command line: any bytes as a script (the usual case), or, when
// the first byte is a multiple of 8, as arguments separated by NUL bytes. Parsing either
// yields commands whose arguments keep the documented rules, or one error line; the dotted
// paths and JSON values of `expect` are walked and compared against a state-like document.
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/JsonMatch.h"
#include "app/Options.h"
#include "app/ScriptCommand.h"
#include "fuzz/FuzzRequire.h"

namespace {

const nlohmann::json& StateLike() {
  static const nlohmann::json state = nlohmann::json::parse(R"({
    "frame": 7, "time": 0.1, "screens": ["MainScreen", "SettingsScreen"],
    "prefs": {"MUSIC": "OFF", "LEVEL_SELECTED": 3}, "vehicle": {"position": [1.5, 0, -2]},
    "level": null, "ads": {"bannerVisible": true}})");
  return state;
}

void CheckCommand(const app::ScriptCommand& c) {
  for (double n : c.numbers) FUZZ_REQUIRE(std::isfinite(n));
  switch (c.kind) {
    case app::CommandKind::Wait:
    case app::CommandKind::Frames: FUZZ_REQUIRE(c.numbers.size() == 1 && c.numbers[0] >= 0.0); break;
    case app::CommandKind::Drag: FUZZ_REQUIRE(c.numbers.size() == 5 && c.numbers[4] >= 0.0); break;
    case app::CommandKind::Pinch:
      FUZZ_REQUIRE(c.numbers.size() == 5 && c.numbers[2] >= 0.0 && c.numbers[3] >= 0.0 && c.numbers[4] >= 0.0);
      break;
    case app::CommandKind::Expect: {
      FUZZ_REQUIRE(!c.expected.is_discarded());
      if (const nlohmann::json* found = app::FindPath(StateLike(), c.name)) app::JsonMatches(*found, c.expected);
      app::JsonMatches(c.expected, c.expected);
      break;
    }
    default: break;
  }
}

void Script(const std::string& text) {
  std::istringstream in(text);
  const app::Script script = app::ParseScript(in);
  for (const app::ScriptCommand& c : script.commands) CheckCommand(c);
  if (script.error) {
    const std::string line = script.error->Format();
    FUZZ_REQUIRE(line.rfind("line ", 0) == 0);
  }
}

void CommandLine(const std::string& bytes) {
  std::vector<std::string> args;
  std::string arg;
  for (char ch : bytes) {
    if (ch == '\0') {
      args.push_back(arg);
      arg.clear();
    } else {
      arg += ch;
    }
  }
  args.push_back(arg);
  const app::ParsedOptions parsed = app::ParseOptions(args);
  if (parsed.action == app::ParsedOptions::Action::Error) {
    FUZZ_REQUIRE(parsed.error.rfind("parking: ", 0) == 0);
    return;
  }
  const app::Options& o = parsed.options;
  FUZZ_REQUIRE(o.width >= 1 && o.width <= 16384 && o.height >= 1 && o.height <= 16384);
  if (o.fixedDt) FUZZ_REQUIRE(*o.fixedDt > 0.0 && *o.fixedDt <= 1.0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  if (size > 0 && data[0] % 8 == 0)
    CommandLine(bytes.substr(1));
  else
    Script(bytes);
  return 0;
}
