/*
 * Turns script text into typed commands. Each line is cut into words, its first word picks a
 * recipe that fixes the kind and the number of arguments, and a switch on the kind converts the
 * words into the command's fields. The converters hand back a problem text or nothing, and
 * ParseScriptLine wraps a problem with the line number and the text as written. autopilot, monkey
 * and place-vehicle pass their words to parsers of their own. ParseScript repeats this for a
 * stream and stops at the first bad line.
 */
#include "app/ScriptCommand.h"
#include "app/DecimalText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>

#include "app/AutopilotCommand.h"
#include "app/MonkeyCommand.h"
#include "app/PlaceVehicleCommand.h"

namespace app {

namespace {

// quoted is set when any part of the word was in quotes, which lets later checks tell the text "5"
// from the number 5.
struct Token {
  std::string value;  // unquoted
  bool quoted = false;
  size_t begin = 0, end = 0;  // in the line, quotes included
};

// After an error, end still marks the last complete word, so the caller must not use it to cut the
// line.
struct Tokens {
  std::vector<Token> list;
  size_t end = 0;  // where the command ends (before a comment)
  std::string error;
};

// Counting '\r' as blank lets lines with Windows endings parse like the others.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The line press "Main Screen" Go # now gives the words press, Main Screen and Go, with end just
// after Go.
Tokens Tokenize(std::string_view text) {
  Tokens out;
  size_t i = 0;
  while (true) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    // '#' is tested only where a word starts, so a#b remains one word.
    if (i >= text.size() || text[i] == '#') break;
    Token t;
    t.begin = i;
    // A word runs to the next blank outside quotes; quoted parts may hold anything.
    bool inQuotes = false;
    while (i < text.size() && (inQuotes || !IsBlank(text[i]))) {
      const char c = text[i];
      if (c == '"') {
        // Quotes may open and close inside a word: a"b c"d becomes the single word ab cd. An empty
        // pair still makes a word, with an empty value.
        inQuotes = !inQuotes;
        t.quoted = true;
      } else if (c == '\\' && inQuotes && i + 1 < text.size()) {
        // Whatever follows the backslash is taken literally, so \n in quotes gives the letter n
        // and not a line break.
        t.value += text[++i];
      } else {
        t.value += c;
      }
      ++i;
    }
    if (inQuotes) {
      out.error = "a text in double quotes is not closed";
      return out;
    }
    t.end = i;
    out.end = i;
    out.list.push_back(std::move(t));
  }
  return out;
}

// The controller's buttons and axes by SDL's game-controller names, as players' config files write them.
std::optional<engine::GamepadButton> GamepadButtonFromName(std::string_view name) {
  using B = engine::GamepadButton;
  // Built on the first call and kept; the string_view keys point at literals, which live as long
  // as the program.
  static const std::map<std::string_view, B> names = {
      {"a", B::A},
      {"b", B::B},
      {"x", B::X},
      {"y", B::Y},
      {"back", B::Back},
      {"guide", B::Guide},
      {"start", B::Start},
      {"leftstick", B::LeftStick},
      {"rightstick", B::RightStick},
      {"leftshoulder", B::LeftShoulder},
      {"rightshoulder", B::RightShoulder},
      {"dpup", B::DPadUp},
      {"dpdown", B::DPadDown},
      {"dpleft", B::DPadLeft},
      {"dpright", B::DPadRight},
  };
  auto it = names.find(name);
  if (it == names.end()) return std::nullopt;
  return it->second;
}

// Names are matched exactly, case included; an unknown one gives nullopt and the caller words the
// error.
std::optional<engine::GamepadAxis> GamepadAxisFromName(std::string_view name) {
  using A = engine::GamepadAxis;
  static const std::map<std::string_view, A> names = {
      {"leftx", A::LeftX},
      {"lefty", A::LeftY},
      {"rightx", A::RightX},
      {"righty", A::RightY},
      {"lefttrigger", A::TriggerLeft},
      {"righttrigger", A::TriggerRight},
  };
  auto it = names.find(name);
  if (it == names.end()) return std::nullopt;
  return it->second;
}

// The argument names serve twice: their count sets how many words a command takes, and the error
// messages quote them.
struct Recipe {
  CommandKind kind;
  std::vector<const char*> args;  // names; a trailing '?' marks the last one optional
};

// A new command needs an entry here and a case in ParseScriptLine's switch, which fills its
// fields.
const std::map<std::string_view, Recipe>& Recipes() {
  static const std::map<std::string_view, Recipe> recipes = {
      {"wait", {CommandKind::Wait, {"SECONDS"}}},
      {"frames", {CommandKind::Frames, {"N"}}},
      {"press", {CommandKind::Press, {"SCREEN", "HANDLER", "ARG?"}}},
      {"tap", {CommandKind::Tap, {"X", "Y"}}},
      {"drag", {CommandKind::Drag, {"X1", "Y1", "X2", "Y2", "SECONDS"}}},
      {"pinch", {CommandKind::Pinch, {"X", "Y", "FROM_DISTANCE", "TO_DISTANCE", "SECONDS"}}},
      {"key", {CommandKind::Key, {"NAME", "SECONDS"}}},
      {"pad", {CommandKind::Pad, {"BUTTON", "SECONDS"}}},
      {"pad-axis", {CommandKind::PadAxis, {"AXIS", "VALUE", "SECONDS"}}},
      {"set-pref", {CommandKind::SetPref, {"KEY", "VALUE"}}},
      {"expect-pref", {CommandKind::ExpectPref, {"KEY", "VALUE"}}},
      {"expect-screens", {CommandKind::ExpectScreens, {"SCREENS"}}},
      {"expect", {CommandKind::Expect, {"FIELD", "VALUE"}}},
      {"state", {CommandKind::State, {}}},
      {"screenshot", {CommandKind::Screenshot, {"FILE"}}},
      {"quit", {CommandKind::Quit, {}}},
      {"monkey", {CommandKind::Monkey, {"SEED", "FRAMES"}}},
      {"autopilot", {CommandKind::Autopilot, {"TIMEOUT_SECONDS?"}}},
      {"place-vehicle", {CommandKind::PlaceVehicle, {"WHERE", "TURN_DEGREES?"}}},
      {"coach", {CommandKind::Coach, {"MODE"}}},
      {"wait-draws", {CommandKind::WaitDraws, {"FRAMES"}}},
  };
  return recipes;
}

bool ParseNumber(const std::string& text, double& out) { return ParseDecimal(text, out); }

// Accepts a minus sign but no plus, and fails on trailing characters or a value outside 32 bits.
bool ParseInt32(const std::string& text, std::int32_t& out) {
  if (text.empty() || text.front() == '+') return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

}  // namespace

std::string ScriptError::Format() const { return "line " + std::to_string(line) + ": " + text + ": " + message; }

// Works in a fixed order: words, command name, argument count, then values. The switch can index
// the required words of t without checking because the count was settled before it.
ParsedLine ParseScriptLine(std::string_view raw, int line) {
  Tokens tokens = Tokenize(raw);
  // The command's text as written, for messages: leading blanks and any comment dropped.
  size_t first = 0;
  while (first < raw.size() && IsBlank(raw[first])) ++first;
  // With an unclosed quote the end of the command is unknown, so the message shows the whole line.
  const size_t last = tokens.error.empty() ? tokens.end : raw.size();
  // For a comment line such as "  # x", first is 2 and last is 0; the test avoids a negative
  // length and gives an empty text.
  std::string text(raw.substr(first, last > first ? last - first : 0));
  while (!text.empty() && IsBlank(text.back())) text.pop_back();
  auto error = [&](std::string message) -> ParsedLine { return ScriptError{line, text, std::move(message)}; };

  // Must come before the empty check: an unclosed quote in the first word leaves the list empty
  // too, and the line would pass as blank.
  if (!tokens.error.empty()) return error(tokens.error);
  if (tokens.list.empty()) return std::monostate{};
  const std::vector<Token>& t = tokens.list;
  const std::string& word = t[0].value;

  auto specIt = Recipes().find(word);
  // A command name in quotes is refused even if it is spelled right.
  if (t[0].quoted || specIt == Recipes().end()) return error("unknown command '" + word + "' (see docs/automation.md)");
  const Recipe& recipe = specIt->second;

  ScriptCommand c;
  c.line = line;
  c.text = text;
  c.kind = recipe.kind;

  // Arity. expect takes the rest of the line as its JSON value.
  const size_t given = t.size() - 1;
  size_t required = recipe.args.size();
  // press lists SCREEN, HANDLER and ARG?, so three names become two required ones.
  if (required > 0 && std::string_view(recipe.args.back()).ends_with('?')) --required;
  if (given < required) {
    // given counts the words after the command, so it is also the index of the first missing name:
    // "press MainScreen" has given 1 and reports HANDLER. Being below required, it cannot reach
    // the optional name.
    std::string missing = recipe.args[given];
    return error(word + " is missing " + missing);
  }
  // expect is exempt because JSON with blanks in it splits into several words.
  if (recipe.kind != CommandKind::Expect && given > recipe.args.size())
    return error("unexpected '" + t[recipe.args.size() + 1].value + "' after the last argument of " + word);

  // i is the position in t, where 0 is the command itself, hence i - 1 for the argument's name. A
  // quoted number is refused.
  auto number = [&](size_t i, double& out, bool nonNegative) -> std::optional<std::string> {
    const std::string argName = recipe.args[i - 1];
    if (t[i].quoted || !ParseNumber(t[i].value, out)) return argName + " must be a number, not '" + t[i].value + "'";
    if (nonNegative && out < 0.0) return argName + " must not be negative";
    return std::nullopt;
  };
  // Reads the first count arguments into c.numbers in order. nonNegative holds positions counted
  // from 1: pinch passes 3, 4 and 5, so its distances and seconds may not be negative, but X and Y
  // may.
  auto numbers = [&](size_t count, std::vector<size_t> nonNegative) -> std::optional<std::string> {
    for (size_t i = 1; i <= count; ++i) {
      double v = 0;
      const bool nn = std::find(nonNegative.begin(), nonNegative.end(), i) != nonNegative.end();
      if (auto e = number(i, v, nn)) return e;
      c.numbers.push_back(v);
    }
    return std::nullopt;
  };
  // The quotes choose the stored type: 5 becomes an integer and "5" a text.
  auto prefValue = [&](const Token& v) -> std::optional<std::string> {
    if (v.quoted) {
      c.value = v.value;
      return std::nullopt;
    }
    std::int32_t n = 0;
    if (!ParseInt32(v.value, n))
      return "VALUE must be a whole number (32-bit) or a text in double quotes, not '" + v.value + "'";
    c.value = n;
    return std::nullopt;
  };

  std::optional<std::string> problem;
  switch (recipe.kind) {
    case CommandKind::Wait: problem = numbers(1, {1}); break;
    case CommandKind::Frames: {
      std::int32_t n = 0;
      if (!ParseInt32(t[1].value, n) || n < 0) {
        problem = "N must be a whole number of frames, not '" + t[1].value + "'";
        break;
      }
      c.numbers.push_back(n);
      break;
    }
    case CommandKind::Tap: problem = numbers(2, {}); break;
    case CommandKind::Drag: problem = numbers(5, {5}); break;
    case CommandKind::Pinch: problem = numbers(5, {3, 4, 5}); break;
    case CommandKind::Key: {
      // A chord names its keys joined by '+': "LeftAlt+Return" holds LeftAlt, then Return.
      const std::string& names = t[1].value;
      // For "LeftAlt+Return" the first pass finds '+' at 7 and takes LeftAlt, then from becomes 8
      // and the second pass takes Return and stops. The order is kept in c.keys.
      for (size_t from = 0;;) {
        const size_t plus = names.find('+', from);
        const std::string name = names.substr(from, plus == std::string::npos ? std::string::npos : plus - from);
        auto key = engine::KeyFromName(name);
        if (!key) {
          problem = "unknown key '" + name +
                    "' (Up, Down, Left, Right, Space, Escape, Return, Backspace, Tab, LeftShift, RightShift, "
                    "LeftControl, RightControl, LeftAlt, RightAlt, F1..F12, a letter, a digit; a chord joins "
                    "them with '+')";
          break;
        }
        c.keys.push_back(*key);
        if (plus == std::string::npos) break;
        from = plus + 1;
      }
      // The break for an unknown key leaves only the loop; this one leaves the case, so that
      // problem is not overwritten by the check of the seconds.
      if (problem) break;
      double seconds = 0;
      problem = number(2, seconds, true);
      // Pushed even when the number was bad, which does no harm because c is dropped once problem
      // is set.
      c.numbers.push_back(seconds);
      break;
    }
    case CommandKind::Pad: {
      auto button = GamepadButtonFromName(t[1].value);
      if (!button) {
        problem = "unknown pad button '" + t[1].value +
                  "' (a, b, x, y, back, guide, start, leftstick, rightstick, leftshoulder, rightshoulder, dpup, "
                  "dpdown, dpleft, dpright)";
        break;
      }
      // Set only for a known name, since the field's default is itself a real button.
      c.padButton = *button;
      double seconds = 0;
      problem = number(2, seconds, true);
      c.numbers.push_back(seconds);
      break;
    }
    case CommandKind::PadAxis: {
      auto axis = GamepadAxisFromName(t[1].value);
      if (!axis) {
        problem = "unknown pad axis '" + t[1].value + "' (leftx, lefty, rightx, righty, lefttrigger, righttrigger)";
        break;
      }
      c.padAxis = *axis;
      double value = 0, seconds = 0;
      // The assignment is the test: a returned text means a problem, and nullopt lets the case go
      // on.
      if ((problem = number(2, value, false))) break;
      const bool trigger = *axis == engine::GamepadAxis::TriggerLeft || *axis == engine::GamepadAxis::TriggerRight;
      // A trigger has no negative side: -0.5 is accepted for leftx and refused for lefttrigger.
      if (value < (trigger ? 0.0 : -1.0) || value > 1.0) {
        problem = std::string("VALUE must be within ") + (trigger ? "0..1 for a trigger" : "-1..1 for a stick");
        break;
      }
      if ((problem = number(3, seconds, true))) break;
      // The value comes first and the seconds second.
      c.numbers = {value, seconds};
      break;
    }
    case CommandKind::Press:
      c.name = t[1].value;
      c.handler = t[2].value;
      // Without a third word c.argument stays unset, which differs from an argument of 0.
      if (t.size() > 3) {
        std::int32_t n = 0;
        if (t[3].quoted || !ParseInt32(t[3].value, n)) {
          problem = "ARG must be the whole number the button passes to its handler, not '" + t[3].value + "'";
          break;
        }
        c.argument = n;
      }
      break;
    case CommandKind::SetPref:
    case CommandKind::ExpectPref:
      c.name = t[1].value;
      if (c.name.empty()) problem = "KEY must not be empty";
      if (!problem) problem = prefValue(t[2]);
      break;
    case CommandKind::ExpectScreens: {
      // Leaves c.screens empty, which is how "none" is stored.
      if (t[1].value == "none") break;
      std::string item;
      const std::string& list = t[1].value;
      // Runs one step past the end so that the end acts as a closing comma. "A,B" stores A at
      // index 1 and B at index 3, while "A,,B", "A," and an empty text each meet an empty item and
      // fail.
      for (size_t i = 0; i <= list.size(); ++i) {
        if (i == list.size() || list[i] == ',') {
          if (item.empty()) {
            problem = "SCREENS is a comma-separated list of screen names, or none";
            break;
          }
          c.screens.push_back(item);
          item.clear();
        } else {
          item += list[i];
        }
      }
      break;
    }
    case CommandKind::Expect: {
      c.name = t[1].value;
      // Cut from the raw line because the words have lost their quotes: {"a":1} would have become
      // {a:1}. The cut ends where the last word does, so a trailing comment is left out.
      const std::string_view json = raw.substr(t[2].begin, tokens.end - t[2].begin);
      // The false turns exceptions off; bad JSON comes back as a discarded value, tested next.
      c.expected = nlohmann::json::parse(json, nullptr, false);
      if (c.expected.is_discarded())
        problem = "VALUE must be JSON (a number, true, false, null, \"text\", [..] or {..})";
      break;
    }
    case CommandKind::Screenshot:
      c.name = t[1].value;
      if (c.name.empty()) problem = "FILE must not be empty";
      break;
    case CommandKind::PlaceVehicle:
      // The optional tells a turn that was left out from one that was written, even as an empty
      // text.
      problem = ParsePlaceVehicleArguments(t[1].value,
                                           t.size() > 2 ? std::optional<std::string>(t[2].value) : std::nullopt, c);
      break;
    case CommandKind::Coach:
      c.name = t[1].value;
      if (t[1].quoted || (c.name != "on" && c.name != "off" && c.name != "every-level"))
        problem = "MODE must be on, off or every-level, not '" + c.name + "'";
      break;
    case CommandKind::WaitDraws: {
      std::int32_t n = 0;
      if (t[1].value == "all" && !t[1].quoted) {
        // 0 stands for all, which is why a written count has to start at 1.
        c.numbers.push_back(0);
      } else if (!ParseInt32(t[1].value, n) || n < 1) {
        problem = "FRAMES must be all or a whole number of frames from 1, not '" + t[1].value + "'";
      } else {
        c.numbers.push_back(n);
      }
      break;
    }
    case CommandKind::Autopilot:
      // The timeout may be left out, so t[1] is read only if it exists.
      problem = ParseAutopilotArguments(t.size() > 1 ? std::optional<std::string>(t[1].value) : std::nullopt, c);
      break;
    case CommandKind::Monkey: problem = ParseMonkeyArguments(t[1].value, t[2].value, c); break;
    case CommandKind::State:
    case CommandKind::Quit: break;
  }
  // The one exit for problems found in the switch; a half-filled c never leaves the function.
  if (problem) return error(*problem);
  return c;
}

Script ParseScript(std::istream& in) {
  Script script;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Counts blank and comment lines too, so the numbers in messages match the file.
    ++number;
    ParsedLine parsed = ParseScriptLine(line, number);
    if (auto* e = std::get_if<ScriptError>(&parsed)) {
      script.error = *e;
      // Later lines are not read, so a script reports one error at a time.
      break;
    }
    // Blank lines hold neither alternative and add nothing.
    if (auto* c = std::get_if<ScriptCommand>(&parsed)) script.commands.push_back(std::move(*c));
  }
  return script;
}

}  // namespace app
