/*
 * Checks the script parser on its own, without a game or an engine. ParseScriptLine turns a line
 * into one of three things: a ScriptCommand, a ScriptError, or nothing for a blank or comment
 * line. ParseScript reads a whole stream that way and keeps the commands up to the first error.
 * Good() and Bad() unwrap the variant for the tests, so an expectation can look straight at a
 * command's fields or at an error's text.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/ScriptCommand.h"

using namespace app;

namespace {

// Parses a line that must be valid. An error is recorded as a test failure but does not stop the
// test: the caller gets a default command, and its further expectations still run.
ScriptCommand Good(const std::string& line) {
  ParsedLine p = ParseScriptLine(line, 1);
  if (auto* e = std::get_if<ScriptError>(&p)) ADD_FAILURE() << line << " -> " << e->Format();
  auto* c = std::get_if<ScriptCommand>(&p);
  return c ? *c : ScriptCommand{};
}

std::string Bad(const std::string& line, int number = 4) {
  ParsedLine p = ParseScriptLine(line, number);
  auto* e = std::get_if<ScriptError>(&p);
  if (!e) {
    ADD_FAILURE() << "parsed: " << line;
    return "";
  }
  return e->Format();
}

TEST(ScriptCommandTest, CommandsAndTheirArguments) {
  ScriptCommand c = Good("  drag 10 20 30.5 -4 0.25   # a comment");
  EXPECT_EQ(c.kind, CommandKind::Drag);
  EXPECT_EQ(c.numbers, (std::vector<double>{10, 20, 30.5, -4, 0.25}));
  // The text kept for messages has lost the leading blanks and the trailing comment.
  EXPECT_EQ(c.text, "drag 10 20 30.5 -4 0.25");

  c = Good("press MainScreen onlevelCategoryButtonClick 2");
  EXPECT_EQ(c.kind, CommandKind::Press);
  EXPECT_EQ(c.name, "MainScreen");
  EXPECT_EQ(c.handler, "onlevelCategoryButtonClick");
  EXPECT_EQ(c.argument, 2);
  // The argument is optional: left out, it is empty rather than 0, so a press without one differs
  // from a press with argument 0.
  EXPECT_FALSE(Good("press DrivingControls OnPauseButtonClick").argument);

  // The double quotes decide the kind of the value: "OFF" in quotes is a text, a bare -7 a number.
  c = Good("set-pref MUSIC \"OFF\"");
  EXPECT_EQ(c.value, engine::SettingValue(std::string("OFF")));
  c = Good("expect-pref LEVEL_SELECTED -7");
  EXPECT_EQ(c.value, engine::SettingValue(-7));
  // Within quotes, a backslash keeps a quote mark as part of the text and # does not start a
  // comment.
  c = Good("set-pref NAME \"a \\\"quoted\\\" # not a comment\"");
  EXPECT_EQ(c.value, engine::SettingValue(std::string("a \"quoted\" # not a comment")));

  c = Good("key up 1.5");
  // Key names need not match the case of the enum: "up" gives Key::Up and "d" gives Key::D.
  EXPECT_EQ(c.keys, (std::vector<engine::Key>{engine::Key::Up}));
  EXPECT_EQ(Good("key d 0").keys, (std::vector<engine::Key>{engine::Key::D}));
  EXPECT_EQ(Good("key F11 0").keys, (std::vector<engine::Key>{engine::Key::F11}));
  EXPECT_EQ(Good("key LeftAlt+Return 0.1").keys, (std::vector<engine::Key>{engine::Key::LeftAlt, engine::Key::Return}));

  c = Good("pad dpdown 0.2");
  EXPECT_EQ(c.kind, CommandKind::Pad);
  EXPECT_EQ(c.padButton, engine::GamepadButton::DPadDown);
  EXPECT_EQ(c.numbers, (std::vector<double>{0.2}));
  c = Good("pad-axis lefty -0.75 1");
  EXPECT_EQ(c.kind, CommandKind::PadAxis);
  EXPECT_EQ(c.padAxis, engine::GamepadAxis::LeftY);
  // The axis value comes first and the seconds second.
  EXPECT_EQ(c.numbers, (std::vector<double>{-0.75, 1}));
  EXPECT_EQ(Good("pad-axis righttrigger 1 0.5").padAxis, engine::GamepadAxis::TriggerRight);

  // The JSON value may contain spaces and quoted texts; the comment after it is still cut off.
  c = Good("expect vehicle.position [1, 2.5, {\"a\": \"x y\"}]  # trailing");
  EXPECT_EQ(c.name, "vehicle.position");
  EXPECT_EQ(c.expected, nlohmann::json::parse(R"([1, 2.5, {"a": "x y"}])"));
  // A JSON null is a value to compare with, not a missing argument.
  EXPECT_TRUE(Good("expect level null").expected.is_null());

  EXPECT_EQ(Good("expect-screens MainScreen,GarageScreen").screens,
            (std::vector<std::string>{"MainScreen", "GarageScreen"}));
  EXPECT_TRUE(Good("expect-screens none").screens.empty());
  EXPECT_EQ(Good("frames 12").numbers[0], 12);
  EXPECT_EQ(Good("screenshot \"shots/menu one.png\"").name, "shots/menu one.png");
  EXPECT_EQ(Good("quit").kind, CommandKind::Quit);
  EXPECT_EQ(Good("wait-draws 3").numbers, (std::vector<double>{3}));
  // "all" is stored as 0. That cannot be mistaken for a count, because a written 0 is refused (see
  // the error cases below).
  EXPECT_EQ(Good("wait-draws all").numbers, (std::vector<double>{0}));
  for (const char* mode : {"on", "off", "every-level"}) {
    c = Good(std::string("coach ") + mode);
    EXPECT_EQ(c.kind, CommandKind::Coach);
    EXPECT_EQ(c.name, mode);
  }
}

TEST(ScriptCommandTest, BlankAndCommentLinesAreSkipped) {
  // Such a line gives the empty alternative, neither a command nor an error.
  for (const char* line : {"", "   ", "# window-only", "\t# note"})
    EXPECT_TRUE(std::holds_alternative<std::monostate>(ParseScriptLine(line, 1))) << line;
}

TEST(ScriptCommandTest, ErrorsNameTheLineTheCommandAndTheProblem) {
  EXPECT_EQ(Bad("wiat 1"), "line 4: wiat 1: unknown command 'wiat' (see docs/automation.md)");
  EXPECT_EQ(Bad("wait"), "line 4: wait: wait is missing SECONDS");
  EXPECT_EQ(Bad("drag 1 2 3 4"), "line 4: drag 1 2 3 4: drag is missing SECONDS");
  EXPECT_EQ(Bad("press MainScreen"), "line 4: press MainScreen: press is missing HANDLER");
  EXPECT_EQ(Bad("tap 1 2 3"), "line 4: tap 1 2 3: unexpected '3' after the last argument of tap");
  EXPECT_EQ(Bad("state now"), "line 4: state now: unexpected 'now' after the last argument of state");
  EXPECT_EQ(Bad("coach"), "line 4: coach: coach is missing MODE");
  EXPECT_EQ(Bad("coach maybe"), "line 4: coach maybe: MODE must be on, off or every-level, not 'maybe'");
  // The mode has to be a bare word: in quotes even "on" is refused, and the message shows it
  // without its quotes.
  EXPECT_EQ(Bad("coach \"on\""), "line 4: coach \"on\": MODE must be on, off or every-level, not 'on'");
  EXPECT_EQ(Bad("wait soon"), "line 4: wait soon: SECONDS must be a number, not 'soon'");
  EXPECT_EQ(Bad("wait -1"), "line 4: wait -1: SECONDS must not be negative");
  // 0 is refused because it is the stored form of "all"; the quoted "all" is refused because only
  // the bare word counts.
  for (const char* frames : {"0", "-2", "1.5", "\"all\""})
    EXPECT_NE(Bad(std::string("wait-draws ") + frames).find("FRAMES must be all or a whole number of frames from 1"),
              std::string::npos)
        << frames;
  EXPECT_EQ(Bad("frames 1.5"), "line 4: frames 1.5: N must be a whole number of frames, not '1.5'");
  EXPECT_EQ(Bad("pinch 1 2 -3 4 1"), "line 4: pinch 1 2 -3 4 1: FROM_DISTANCE must not be negative");
  EXPECT_NE(Bad("key Hyper 1").find("unknown key 'Hyper'"), std::string::npos);
  EXPECT_NE(Bad("key LeftAlt+Hyper 1").find("unknown key 'Hyper'"), std::string::npos);
  // Nothing follows the plus sign, so the second key of the chord has an empty name.
  EXPECT_NE(Bad("key LeftAlt+ 1").find("unknown key ''"), std::string::npos);
  EXPECT_NE(Bad("pad z 1").find("unknown pad button 'z'"), std::string::npos);
  EXPECT_NE(Bad("pad-axis wheel 1 1").find("unknown pad axis 'wheel'"), std::string::npos);
  // The range depends on the kind of axis: -0.5 is valid for a stick but, in the next check, too
  // low for a trigger.
  EXPECT_EQ(Bad("pad-axis leftx 1.5 1"), "line 4: pad-axis leftx 1.5 1: VALUE must be within -1..1 for a stick");
  EXPECT_EQ(Bad("pad-axis lefttrigger -0.5 1"),
            "line 4: pad-axis lefttrigger -0.5 1: VALUE must be within 0..1 for a trigger");
  EXPECT_EQ(Bad("pad a -1"), "line 4: pad a -1: SECONDS must not be negative");
  EXPECT_NE(Bad("set-pref MUSIC OFF").find("VALUE must be a whole number (32-bit) or a text in double quotes"),
            std::string::npos);
  // 99999999999 is past 2147483647, the largest 32-bit signed number, so it is an error rather
  // than being cut to fit.
  EXPECT_NE(Bad("set-pref LEVEL 99999999999").find("VALUE must be"), std::string::npos);
  EXPECT_NE(Bad("expect frame {oops").find("VALUE must be JSON"), std::string::npos);
  EXPECT_NE(Bad("press MainScreen onLevelButtonClick two").find("ARG must be the whole number"), std::string::npos);
  // The two commas leave an empty name between them.
  EXPECT_NE(Bad("expect-screens A,,B").find("comma-separated"), std::string::npos);
  EXPECT_NE(Bad("set-pref MUSIC \"OFF").find("not closed"), std::string::npos);
}

TEST(ScriptCommandTest, AScriptStopsAtItsFirstBadLine) {
  std::istringstream in("# start\nwait 1\n\nframes 2\nbogus\nstate\n");
  Script s = ParseScript(in);
  // An assertion, since the next line dereferences the optional error.
  ASSERT_TRUE(s.error);
  EXPECT_EQ(s.error->line, 5);
  EXPECT_EQ(s.commands.size(), 2u);
  EXPECT_EQ(s.commands[1].line, 4);
}

}  // namespace
