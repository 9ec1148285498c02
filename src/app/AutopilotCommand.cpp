/*
 * Lets a script have the autopilot drive the current level and judges the run. The parser checks
 * the optional time limit and stores it as the command's only number; the runner reads it back,
 * starts an AutopilotRun, waits for its end and writes a summary line. Only a passed level counts
 * as success.
 */
#include "app/AutopilotCommand.h"
#include "app/DecimalText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "app/AutopilotRun.h"
#include "game/core/PreferenceManager.h"

namespace app {

std::optional<std::string> ParseAutopilotArguments(const std::optional<std::string>& timeout, ScriptCommand& c) {
  double seconds = kAutopilotDefaultTimeout;
  if (timeout) {
    // Zero is refused along with negative numbers and text that does not parse.
    if (!ParseDecimal(*timeout, seconds) || seconds <= 0.0)
      return "TIMEOUT_SECONDS must be a number of seconds above 0, not '" + *timeout + "'";
  }
  c.numbers = {seconds};
  return std::nullopt;
}

ScriptRunner::Outcome RunAutopilotCommand(GameApp& app, const ScriptCommand& c, std::ostream& out) {
  const double timeout = c.numbers.empty() ? kAutopilotDefaultTimeout : c.numbers[0];
  char expected[96];
  // Written before the run begins, so that a failed start and a failed drive report the same
  // expectation.
  std::snprintf(expected, sizeof expected, "the level passes on the autopilot within %g s", timeout);
  AutopilotRun run(app);
  std::string why;
  if (!run.Begin(why)) return {ScriptRunner::Outcome::Kind::Failed, expected, why};
  const int level = game::PreferenceManager::LevelsSelected();
  const AutopilotRun::Result result = run.RunUntilDone(timeout);
  out << "autopilot: level " << level << " " << result.Text() << "; stars " << result.stars;
  if (result.stars > 0) out << " (" << result.starLines[1] << "; " << result.starLines[2] << ")";
  out << std::endl;
  switch (result.outcome) {
    case AutopilotRun::Outcome::Passed: return {};
    case AutopilotRun::Outcome::Quit: return {ScriptRunner::Outcome::Kind::Quit, {}, {}};
    case AutopilotRun::Outcome::Failed:
    // Both leave the switch for the shared failure below, where the result's text tells them
    // apart.
    case AutopilotRun::Outcome::TimedOut: break;
  }
  return {ScriptRunner::Outcome::Kind::Failed, expected, "level " + std::to_string(level) + " " + result.Text()};
}

}  // namespace app
