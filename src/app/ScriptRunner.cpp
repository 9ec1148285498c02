/*
 * Plays commands into the running game as simulated input, settings changes and checks, stepping
 * the frames they need to take effect. RunScript and RunLines both send each command through
 * Execute, which gives an Outcome, and then through Finish, which turns it into an exit status or
 * lets the run go on. The stepping helpers keep the last frame's length in lastDt_ as their
 * forecast for the next one. They return false as soon as a frame leaves a quit request behind,
 * and the command passes that up as a Quit outcome.
 */
#include "app/ScriptRunner.h"

#include <algorithm>
#include <set>

#include <glm/geometric.hpp>

#include "app/AutopilotCommand.h"
#include "app/GameApp.h"
#include "app/JsonMatch.h"
#include "app/LineSource.h"
#include "app/MonkeyCommand.h"
#include "app/PlaceVehicleCommand.h"
#include "app/ScreenRoots.h"
#include "app/StateSnapshot.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/store/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiQueries.h"
#include "game/coach/CoachSwitch.h"
#include "game/core/PreferenceManager.h"

namespace app {

namespace {

// Frame time sums drift by a float's rounding: a hair short still counts as there.
constexpr double kTimeSlack = 1e-6;

// Strings come out quoted and escaped, integers bare, so a failure message tells the string "5"
// from the number 5.
std::string ValueText(const engine::SettingValue& v) {
  if (const auto* n = std::get_if<std::int32_t>(&v)) return std::to_string(*n);
  return nlohmann::json(std::get<std::string>(v)).dump();
}

// Keeps the given order and any duplicates: the names A and B give "A,B".
std::string ScreensText(const std::vector<std::string>& names) {
  if (names.empty()) return "none";
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : ",") + n;
  return out;
}

using Kind = ScriptRunner::Outcome::Kind;
// An Outcome's default kind is Done, so an empty one means success.
ScriptRunner::Outcome Done() { return {}; }
ScriptRunner::Outcome Quit() { return {Kind::Quit, {}, {}}; }
ScriptRunner::Outcome Failed(std::string expected, std::string found) {
  return {Kind::Failed, std::move(expected), std::move(found)};
}

}  // namespace

// The time is tested before each frame, so zero seconds with minFrames 1 still runs one frame.
// With a fixed step of 1/60 and 0.05 seconds, three frames run and `before` is given about 0.0167,
// 0.0333 and 0.05.
template <class F>
bool ScriptRunner::RunFor(double seconds, int minFrames, F&& before) {
  double elapsed = 0.0;
  for (int frames = 0; frames < minFrames || elapsed + kTimeSlack < seconds; ++frames) {
    // Where the coming frame will end, as far as the last one tells (exact with a fixed step).
    before(elapsed + lastDt_);
    // Kept beyond this call, so the next gesture's first forecast starts from the most recent
    // frame stepped here.
    lastDt_ = app_.Frame();
    elapsed += lastDt_;
    if (app_.quitRequested()) return false;
  }
  return true;
}

// Zero seconds returns without a frame unless a load is holding the wait. While waitDraws_ is
// above zero, the extra 1 in the hold test stands for the coming frame: for ten frames of 1/60 and
// waitDraws_ 2, the frames starting at 0/60 to 7/60 are held and the last two are drawn.
bool ScriptRunner::Wait(double seconds) {
  // In a window a scene load takes as many frames as the machine needs to compile its shaders;
  // a wait that meets one lets it finish and counts its time from there, so a script waits for
  // the scene it asked for on any machine. Headless a load is a fixed number of frames, counted.
  const bool holdForLoads = !app_.headless();
  engine::Renderer* renderer = engine::Renderer::Find();
  double elapsed = 0.0;
  for (;;) {
    // Read before the frame runs, so the frame in which a load ends is still left out of the
    // count. Time counted before the load is kept: the count pauses, it does not start over.
    const bool loading = holdForLoads && engine::Engine::Get().scenes().loadingScene();
    if (!loading && elapsed + kTimeSlack >= seconds) return true;
    // After wait-draws, frames before the wait's last few are not drawn; a load's frames
    // always are (its preparation is drawing).
    if (renderer && waitDraws_ > 0 && !loading && elapsed + lastDt_ * (waitDraws_ + 1) < seconds + kTimeSlack)
      renderer->HoldFrame();
    lastDt_ = app_.Frame();
    if (!loading) elapsed += lastDt_;
    if (app_.quitRequested()) return false;
  }
}

// With a count of 10 and waitDraws_ 2, frames 0 to 7 are held and 8 and 9 are drawn. A count of
// zero runs nothing and succeeds.
bool ScriptRunner::Frames(int count) {
  engine::Renderer* renderer = engine::Renderer::Find();
  for (int i = 0; i < count; ++i) {
    if (renderer && waitDraws_ > 0 && i < count - waitDraws_) renderer->HoldFrame();
    lastDt_ = app_.Frame();
    if (app_.quitRequested()) return false;
  }
  return true;
}

// Arguments are read by position from c.numbers, so the parser must have filled as many as the
// command's kind uses.
ScriptRunner::Outcome ScriptRunner::Execute(const ScriptCommand& c) {
  switch (c.kind) {
    case CommandKind::Wait: return Wait(c.numbers[0]) ? Done() : Quit();
    case CommandKind::Frames: return Frames(static_cast<int>(c.numbers[0])) ? Done() : Quit();
    // Runs no frame; the setting stays in force for later waits and frames until another
    // wait-draws changes it.
    case CommandKind::WaitDraws: waitDraws_ = static_cast<int>(c.numbers[0]); return Done();
    case CommandKind::Press: return Press(c);
    case CommandKind::Tap: return Tap(c);
    case CommandKind::Drag: return Drag(c);
    case CommandKind::Pinch: return Pinch(c);
    case CommandKind::Key: return HoldKey(c);
    case CommandKind::Pad: return HoldPadButton(c);
    case CommandKind::PadAxis: return HoldPadAxis(c);
    case CommandKind::SetPref: return SetPref(c);
    case CommandKind::ExpectPref: return ExpectPref(c);
    case CommandKind::ExpectScreens: return ExpectScreens(c);
    case CommandKind::Expect: return Expect(c);
    // dump() without an indent keeps the whole snapshot on one line, so a reader can take one line
    // per state command.
    case CommandKind::State: out_ << StateSnapshot::Take().dump() << '\n'; return Done();
    case CommandKind::Screenshot: return Screenshot(c);
    case CommandKind::Quit: return Quit();
    case CommandKind::Monkey: return RunMonkeyCommand(app_, c, out_);
    case CommandKind::Autopilot: return RunAutopilotCommand(app_, c, out_);
    case CommandKind::PlaceVehicle: return RunPlaceVehicleCommand(c);
    case CommandKind::Coach: {
      game::CoachSwitch& coach = game::CoachSwitch::Get();
      // Both flags are set every time, so nothing lingers from an earlier coach command: "off"
      // clears both, "every-level" sets both, and any other name sets only the first.
      coach.enabled = c.name != "off";
      coach.everyLevel = c.name == "every-level";
      return Done();
    }
  }
  return Done();
}

// ---- touches and keys ----

ScriptRunner::Outcome ScriptRunner::Tap(const ScriptCommand& c) {
  auto& input = engine::Input::Service();
  const glm::vec2 at(c.numbers[0], c.numbers[1]);
  // Each gesture takes a fresh id, so a new touch cannot be taken for an earlier finger still
  // moving.
  const std::int64_t finger = nextFinger_++;
  // Down and up are a frame apart, so the game gets one frame with the finger held and another
  // with it lifted.
  input.FingerDown(finger, at);
  if (!Frames(1)) return Quit();
  input.FingerUp(finger, at);
  return Frames(1) ? Done() : Quit();
}

ScriptRunner::Outcome ScriptRunner::Drag(const ScriptCommand& c) {
  auto& input = engine::Input::Service();
  const glm::vec2 from(c.numbers[0], c.numbers[1]), to(c.numbers[2], c.numbers[3]);
  const double seconds = c.numbers[4];
  const std::int64_t finger = nextFinger_++;
  input.FingerDown(finger, from);
  // The finger rests at its start for one frame, which keeps the touch and the first movement in
  // separate frames.
  if (!Frames(1)) return Quit();
  // The finger reaches `to` in the frame in which `seconds` have passed since it moved off.
  const bool ran = RunFor(seconds, 1, [&](double endOfFrame) {
    // Half a second into a one-second drag gives t = 0.5, the midpoint. The tiny addition absorbs
    // rounding in the division, min stops the finger from passing its target, and a zero duration
    // goes straight to the end without dividing.
    const float t = seconds > 0.0 ? static_cast<float>(std::min(1.0, endOfFrame / seconds + 1e-9)) : 1.0f;
    input.FingerMove(finger, from + (to - from) * t);
  });
  if (!ran) return Quit();
  // When frame lengths vary, the forecast can fall short of the end, so the finger is put exactly
  // on `to` before it lifts.
  input.FingerMove(finger, to);
  input.FingerUp(finger, to);
  return Frames(1) ? Done() : Quit();
}

// Two fingers lie on a horizontal line, each half the distance from the centre: centre (400, 300)
// with distance 200 puts them at (300, 300) and (500, 300).
ScriptRunner::Outcome ScriptRunner::Pinch(const ScriptCommand& c) {
  auto& input = engine::Input::Service();
  const glm::vec2 centre(c.numbers[0], c.numbers[1]);
  const double from = c.numbers[2], to = c.numbers[3], seconds = c.numbers[4];
  const std::int64_t a = nextFinger_++, b = nextFinger_++;
  auto place = [&](double distance, bool down) {
    const glm::vec2 half(static_cast<float>(distance / 2.0), 0.0f);
    if (down) {
      input.FingerDown(a, centre - half);
      input.FingerDown(b, centre + half);
    } else {
      input.FingerMove(a, centre - half);
      input.FingerMove(b, centre + half);
    }
  };
  place(from, true);
  if (!Frames(1)) return Quit();
  // Both fingers move ahead of the same frame, so their midpoint stays at the centre while the
  // distance changes.
  const bool ran = RunFor(seconds, 1, [&](double endOfFrame) {
    const double t = seconds > 0.0 ? std::min(1.0, endOfFrame / seconds + 1e-9) : 1.0;
    place(from + (to - from) * t, false);
  });
  if (!ran) return Quit();
  // The lift carries the final positions itself, so the pinch ends at exactly `to` even if the
  // last forecast fell short.
  const glm::vec2 half(static_cast<float>(to / 2.0), 0.0f);
  input.FingerUp(a, centre - half);
  input.FingerUp(b, centre + half);
  return Frames(1) ? Done() : Quit();
}

// Keys go down in the listed order and up in reverse, so a modifier listed first is held around
// the others: Alt then Return releases Return before Alt.
ScriptRunner::Outcome ScriptRunner::HoldKey(const ScriptCommand& c) {
  auto& input = engine::Input::Service();
  for (engine::Key key : c.keys) input.KeyChange(key, true);
  const bool ran = RunFor(c.numbers[0], 1, [](double) {});
  // Released before the quit test, so the keys come up even when the game quit during the hold.
  for (auto key = c.keys.rbegin(); key != c.keys.rend(); ++key) input.KeyChange(*key, false);
  if (!ran) return Quit();
  // One more frame lets the game see the release before the next command runs.
  return Frames(1) ? Done() : Quit();
}

// A script's controller is plugged in at its first pad line and stays connected to the end,
// as a player's would; a press lasts SECONDS, then the button or axis goes back to rest.
void ScriptRunner::ConnectPad() {
  if (padConnected_) return;
  padConnected_ = true;
  engine::Input::Service().GamepadConnected(true, "script controller");
}

ScriptRunner::Outcome ScriptRunner::HoldPadButton(const ScriptCommand& c) {
  ConnectPad();
  auto& input = engine::Input::Service();
  input.GamepadButtonChange(c.padButton, true);
  const bool ran = RunFor(c.numbers[0], 1, [](double) {});
  // As with keys, the button is let go whether or not the game quit meanwhile.
  input.GamepadButtonChange(c.padButton, false);
  if (!ran) return Quit();
  return Frames(1) ? Done() : Quit();
}

// Here the first number is the axis value and the second the seconds; for a button the first
// number is the seconds.
ScriptRunner::Outcome ScriptRunner::HoldPadAxis(const ScriptCommand& c) {
  ConnectPad();
  auto& input = engine::Input::Service();
  input.GamepadAxisChange(c.padAxis, static_cast<float>(c.numbers[0]));
  const bool ran = RunFor(c.numbers[1], 1, [](double) {});
  input.GamepadAxisChange(c.padAxis, 0.0f);
  if (!ran) return Quit();
  return Frames(1) ? Done() : Quit();
}

// ---- preferences and state ----

ScriptRunner::Outcome ScriptRunner::SetPref(const ScriptCommand& c) {
  // The stored type follows the parsed value, and it matters later: ExpectPref compares type as
  // well as content.
  if (const auto* n = std::get_if<std::int32_t>(&c.value))
    engine::Settings().SetInt(c.name, *n);
  else
    engine::Settings().SetString(c.name, std::get<std::string>(c.value));
  return Done();
}

// Checks the stored value, or the game's default when nothing is stored, so an expectation can
// hold for a key that was never written.
ScriptRunner::Outcome ScriptRunner::ExpectPref(const ScriptCommand& c) {
  std::optional<engine::SettingValue> found = engine::Settings().Find(c.name);
  std::string how;
  if (!found) {
    found = game::PreferenceManager::DefaultFor(c.name);
    how = " (not stored: the default)";
  }
  const std::string expected = c.name + " " + ValueText(c.value);
  if (!found) return Failed(expected, c.name + " not stored, and not a key the game knows");
  // Variants are equal only when they hold the same type, so the integer 1 does not match the
  // string "1".
  if (*found != c.value) return Failed(expected, c.name + " " + ValueText(*found) + how);
  return Done();
}

ScriptRunner::Outcome ScriptRunner::ExpectScreens(const ScriptCommand& c) {
  const nlohmann::json showing = ShowingScreens();
  const std::string expected = "screens " + ScreensText(c.screens);
  if (!showing.is_array()) return Failed(expected, "no screen manager");
  std::vector<std::string> names;
  // An entry that is not a string is kept as its JSON text, so it shows up in the failure message
  // instead of raising a type error.
  for (const auto& s : showing) names.push_back(s.is_string() ? s.get<std::string>() : s.dump());
  // Order is ignored but repeats count: A,B matches B,A, while A,A does not match A.
  const std::multiset<std::string> want(c.screens.begin(), c.screens.end()), have(names.begin(), names.end());
  if (want != have) return Failed(expected, "screens " + ScreensText(names));
  return Done();
}

ScriptRunner::Outcome ScriptRunner::Expect(const ScriptCommand& c) {
  // Held in a local because FindPath returns a pointer that is used after the call.
  const nlohmann::json snapshot = StateSnapshot::Take();
  const std::string expected = c.name + " " + c.expected.dump();
  const nlohmann::json* found = FindPath(snapshot, c.name);
  // A missing field fails here; one that is present but null goes on to be compared.
  if (!found) return Failed(expected, "no field " + c.name + " in the state");
  if (!JsonMatches(*found, c.expected)) return Failed(expected, c.name + " " + found->dump());
  return Done();
}

ScriptRunner::Outcome ScriptRunner::Screenshot(const ScriptCommand& c) {
  std::string error;
  if (!app_.Screenshot(c.name, error)) return Failed("a screenshot at " + c.name, error);
  return app_.quitRequested() ? Quit() : Done();
}

// ---- running ----

std::optional<int> ScriptRunner::Finish(const ScriptCommand& command, const Outcome& outcome) {
  // Flushed before the outcome is judged, so whoever reads the output has a command's answer
  // before the next command starts or a failure is printed.
  out_.flush();
  switch (outcome.kind) {
    case Kind::Done:
      if (app_.quitRequested()) return 0;  // the game quit itself (its quit screen, say)
      return std::nullopt;
    case Kind::Quit: return 0;
    // A failed check gives 1 even if the game has also asked to quit, since only the other
    // outcomes lead to 0.
    case Kind::Failed:
      err_ << "line " << command.line << ": " << command.text << ": " << outcome.expected << " / " << outcome.found
           << std::endl;
      return 1;
  }
  return std::nullopt;
}

int ScriptRunner::RunScript(const Script& script) {
  if (script.error) {
    err_ << script.error->Format() << std::endl;
    return 2;
  }
  // Stops at the first command that yields a status; running out of commands counts as success.
  for (const ScriptCommand& c : script.commands)
    if (auto status = Finish(c, Execute(c))) return *status;
  return 0;
}

int ScriptRunner::RunLines(std::istream& in) {
  // Returns a status to end the run, or nothing to go on. A malformed line ends it with 2, after
  // the commands before it have already run.
  auto runLine = [&](const std::string& line, int number) -> std::optional<int> {
    ParsedLine parsed = ParseScriptLine(line, number);
    if (auto* e = std::get_if<ScriptError>(&parsed)) {
      err_ << e->Format() << std::endl;
      return 2;
    }
    // A line that parsed to neither an error nor a command does nothing, though it still counts in
    // the line numbers.
    if (auto* c = std::get_if<ScriptCommand>(&parsed)) return Finish(*c, Execute(*c));
    return std::nullopt;
  };
  int number = 0;
  if (app_.headless()) {
    // Nothing moves between commands: the run stays repeatable however the lines arrive.
    std::string line;
    while (std::getline(in, line))
      if (auto status = runLine(line, ++number)) return *status;
    return 0;
  }
  LineSource lines(in);
  while (true) {
    // Lines that are ready run back to back; an idle frame runs only when none is.
    if (auto line = lines.Next(false)) {
      if (auto status = runLine(*line, ++number)) return *status;
      continue;
    }
    // Asked only after Next came back empty, so lines still waiting are run before the input's end
    // is acted on.
    if (lines.ended()) return 0;
    app_.Frame();
    if (app_.quitRequested()) return 0;
  }
}

// Each test that fails gives its own reason: no such screen, no such button, none showing, or the
// button covered at its centre. Only a button that passes them all is clicked.
ScriptRunner::Outcome ScriptRunner::Press(const ScriptCommand& c) {
  std::string what = c.handler;
  if (c.argument) what += " " + std::to_string(*c.argument);
  const std::string expected = "a showing, uncovered button bound to " + what + " on " + c.name;
  std::string whyNot;
  engine::GameObject* root = FindScreenRoot(c.name, whyNot);
  if (!root) return Failed(expected, whyNot);
  const std::vector<engine::Button*> buttons = engine::FindButtons(root, c.handler, c.argument);
  if (buttons.empty()) return Failed(expected, "no button bound to " + what + " on " + c.name);
  // Several buttons may share a handler; the first one showing is taken, and a hidden one ahead of
  // it does not fail the press.
  auto showing = std::find_if(buttons.begin(), buttons.end(), [](engine::Button* b) { return engine::IsShowing(b); });
  if (showing == buttons.end())
    return Failed(expected, "the button " + buttons.front()->gameObject()->name + " is not showing");
  engine::Button* button = *showing;
  if (engine::IsCovered(button)) {
    const glm::vec2 centre = engine::WindowCenter(*engine::RectOf(button->gameObject()));
    engine::Selectable* cover = engine::Engine::Get().Service<engine::UiInput>().ControlAt(centre);
    return Failed(expected, "the button " + button->gameObject()->name + " is covered at its centre by " +
                                (cover ? cover->gameObject()->name : std::string("a graphic that is no control")));
  }
  // A real press and release of the primary pointer, through input and the UI's dispatch.
  const glm::vec2 centre = engine::WindowCenter(*engine::RectOf(button->gameObject()));
  auto& input = engine::Input::Service();
  input.MouseMove(centre);
  input.MouseButton(0, true, centre);
  // Press and release fall in separate frames, so the UI can handle the one before the other
  // arrives.
  if (!Frames(1)) return Quit();
  input.MouseButton(0, false, centre);
  return Frames(1) ? Done() : Quit();
}

}  // namespace app
