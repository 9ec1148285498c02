#include "app/ParkingMain.h"

#include <fstream>
#include <iostream>

#include "app/Options.h"
#include "app/ScriptCommand.h"
#include "app/ScriptRunner.h"
#include "app/Version.h"

namespace app {

int ParkingMain(const std::vector<std::string>& args, const GameApp::ContentRegistrar& registerContent,
                std::istream& in, std::ostream& out, std::ostream& err,
                const GameApp::ContentRegistrar& startReadingContent) {
  const ParsedOptions parsed = ParseOptions(args);
  switch (parsed.action) {
    case ParsedOptions::Action::Help:
      out << UsageText();
      return 0;
    case ParsedOptions::Action::Version:
      out << VersionText() << '\n';
      return 0;
    case ParsedOptions::Action::Error:
      err << parsed.error << '\n';
      return 2;
    case ParsedOptions::Action::Run:
      break;
  }
  const Options& options = parsed.options;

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

  GameApp game(options, err);
  if (auto status = game.Start(registerContent, startReadingContent)) return *status;
  if (options.script.empty()) return game.Run();
  ScriptRunner runner(game, out, err);
  return fromFile ? runner.RunScript(script) : runner.RunLines(in);
}

}  // namespace app
