#include "app/ParkingMain.h"

#include <cstdlib>
#include <fstream>
#include <iostream>

#include "app/Options.h"
#include "app/ScriptCommand.h"
#include "app/ScriptRunner.h"
#include "app/Version.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Log.h"
#include "game/coach/CoachSwitch.h"

namespace app {

int ParkingMain(const std::vector<std::string>& args, const GameApp::ContentRegistrar& registerContent,
                std::istream& in, std::ostream& out, std::ostream& err,
                const GameApp::ContentRegistrar& startReadingContent) {
  const ParsedOptions parsed = ParseOptions(args);
  switch (parsed.action) {
    case ParsedOptions::Action::Help: out << UsageText(); return 0;
    case ParsedOptions::Action::Version: out << VersionText() << '\n'; return 0;
    case ParsedOptions::Action::Error: err << parsed.error << '\n'; return 2;
    case ParsedOptions::Action::Run: break;
  }
  const Options& options = parsed.options;

  // Diagnostics go to `err` in one format, as the parking binary's own.
  engine::SetAppInfo(ParkingAppInfo());
  engine::log::ScopedSink toErr([&err](const std::string& line) { err << line << std::endl; });
  std::string levelError;
  const std::optional<engine::log::Level> level = LogLevelFor(options, std::getenv("PARKING_LOG_LEVEL"), levelError);
  if (!level) {
    err << levelError << '\n';
    return 2;
  }
  engine::log::SetLevel(*level);

  // A script file is read and checked before the game starts, so a typo costs no start-up.
  Script script;
  const bool fromFile = !options.script.empty() && options.script != "-";
  if (fromFile) {
    std::ifstream file(options.script);
    if (!file) {
      err << "parking: cannot read the script " << options.script << '\n';
      return 2;
    }
    script = ParseScript(file);
    if (script.error) {
      err << script.error->Format() << '\n';
      return 2;
    }
  }

  GameApp game(options);
  if (auto status = game.Start(registerContent, startReadingContent)) return *status;
  // A player's run has the coach; a scripted one only when it says `coach on`.
  if (options.script.empty()) {
    game::CoachSwitch::Get().enabled = true;
    return game.Run();
  }
  ScriptRunner runner(game, out, err);
  return fromFile ? runner.RunScript(script) : runner.RunLines(in);
}

}  // namespace app
