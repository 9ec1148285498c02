#pragma once
// ScriptCommand: one parsed line of an automation script (the commands are described in
// docs/automation.md), and the parser for lines and whole scripts.
//
// - One command a line; blank lines and lines starting with '#' are skipped, and a '#' that
//   starts a word ends the line (a comment). Texts in double quotes may hold spaces, '#'
//   and the escapes \" and \\.
// - Parse errors name the line and say what is wrong: "line 3: wiat 1: unknown command 'wiat'".
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/Gamepad.h"
#include "engine/input/Key.h"
#include "engine/store/SettingsStore.h"

namespace app {

enum class CommandKind {
  Wait,
  Frames,
  Press,
  Tap,
  Drag,
  Pinch,
  Key,
  SetPref,
  ExpectPref,
  ExpectScreens,
  Expect,
  State,
  Screenshot,
  Quit,
  Monkey,
  PlaceVehicle,
  Autopilot,
  Pad,
  PadAxis,
  Coach,
  WaitDraws
};

struct ScriptCommand {
  int line = 0;
  std::string text;  // the line as written, without surrounding blanks or a trailing comment
  CommandKind kind = CommandKind::State;
  std::vector<double> numbers;    // wait/frames/tap/drag/pinch/key/pad/pad-axis/wait-draws (0: all), in order
  std::string name;               // press: screen; set/expect-pref: key; expect: field; screenshot: file;
                                  // place-vehicle: where; coach: on or off
  std::string handler;            // press
  std::optional<int> argument;    // press
  std::vector<engine::Key> keys;  // key: one key, or a chord ("LeftAlt+Return") pressed in order
  engine::GamepadButton padButton = engine::GamepadButton::A;  // pad
  engine::GamepadAxis padAxis = engine::GamepadAxis::LeftX;    // pad-axis
  engine::SettingValue value;                                  // set-pref, expect-pref
  std::vector<std::string> screens;                            // expect-screens; empty for "none"
  nlohmann::json expected;                                     // expect
};

struct ScriptError {
  int line = 0;
  std::string text;
  std::string message;
  // "line N: <text>: <message>"
  std::string Format() const;
};

// A blank or comment line gives std::monostate.
using ParsedLine = std::variant<std::monostate, ScriptCommand, ScriptError>;
ParsedLine ParseScriptLine(std::string_view text, int line);

struct Script {
  std::vector<ScriptCommand> commands;
  std::optional<ScriptError> error;  // the first bad line; commands then holds those before it
};
Script ParseScript(std::istream& in);

}  // namespace app
