#pragma once
// The `autopilot [TIMEOUT_SECONDS]` automation command: in a running level, starts the engine
// with the HUD's engine button if it is off and drives the level's reference route on the
// course autopilot (AutopilotRun); it holds once the level has passed (the level-passed screen
// shows) and fails when the level fails or has not passed within TIMEOUT_SECONDS of frame
// time (300 when not given). It prints one line saying how the drive went.
#include <optional>
#include <ostream>
#include <string>

#include "app/ScriptCommand.h"
#include "app/ScriptRunner.h"

namespace app {

inline constexpr double kAutopilotDefaultTimeout = 300.0;

// Fills c.numbers with the timeout; the problem with it otherwise. `timeout` is empty when
// the line gives none.
std::optional<std::string> ParseAutopilotArguments(const std::optional<std::string>& timeout, ScriptCommand& c);

ScriptRunner::Outcome RunAutopilotCommand(GameApp& app, const ScriptCommand& c, std::ostream& out);

}  // namespace app
