#pragma once
// ScriptRunner: runs automation commands (ScriptCommand) against a started GameApp.
//
// - RunScript: a whole script, parsed before the game starts (ParseScript), so a bad line
//   fails before anything runs.
// - RunLines: commands read line by line as they arrive (standard input); each runs as soon
//   as its line is complete and the output is flushed after it. Headless, the game waits for
//   the next line; in a window it keeps running frames meanwhile.
// - Exit status: 0 when every command held (or the game quit, or `quit` ran, with every
//   expectation so far held); 1 at the first failed command, after printing
//   "line N: <command>: <expected> / <found>"; 2 for a script that cannot be read or parsed.
// - Adding a command: a CommandKind and its argument rules in ScriptCommand.cpp, its run in
//   ScriptRunner::Execute, and a line in docs/automation.md.
#include <istream>
#include <ostream>
#include <string>

#include "app/ScriptCommand.h"

namespace app {

class GameApp;

class ScriptRunner {
 public:
  ScriptRunner(GameApp& app, std::ostream& out, std::ostream& err) : app_(app), out_(out), err_(err) {}

  int RunScript(const Script& script);
  int RunLines(std::istream& in);

  struct Outcome {
    enum class Kind { Done, Failed, Quit } kind = Kind::Done;
    std::string expected;
    std::string found;
  };
  Outcome Execute(const ScriptCommand& command);

 private:
  // Runs frames until `seconds` of frame time have passed (at least `minFrames`), calling
  // before(time at the end of the coming frame) ahead of each. False when the game quit.
  template <class F>
  bool RunFor(double seconds, int minFrames, F&& before);
  bool Wait(double seconds);
  bool Frames(int count);
  // Reports a command's outcome; returns the exit status if the run ends here.
  std::optional<int> Finish(const ScriptCommand& command, const Outcome& outcome);

  Outcome Press(const ScriptCommand& c);
  Outcome Tap(const ScriptCommand& c);
  Outcome Drag(const ScriptCommand& c);
  Outcome Pinch(const ScriptCommand& c);
  Outcome HoldKey(const ScriptCommand& c);
  void ConnectPad();
  Outcome HoldPadButton(const ScriptCommand& c);
  Outcome HoldPadAxis(const ScriptCommand& c);
  Outcome SetPref(const ScriptCommand& c);
  Outcome ExpectPref(const ScriptCommand& c);
  Outcome ExpectScreens(const ScriptCommand& c);
  Outcome Expect(const ScriptCommand& c);
  Outcome Screenshot(const ScriptCommand& c);

  GameApp& app_;
  std::ostream& out_;
  std::ostream& err_;
  double lastDt_ = 1.0 / 60.0;
  int waitDraws_ = 0;  // wait-draws: waits and frames draw only their last this many frames; 0: all
  bool padConnected_ = false;
  std::int64_t nextFinger_ = std::int64_t{1} << 40;  // clear of any device's finger ids
};

}  // namespace app
