#pragma once
// The `monkey SEED FRAMES` automation command: plays FRAMES frames as the Monkey with that
// seed, prints its one-line summary, and fails at the first broken invariant, naming the
// frame and the monkey's last actions.
#include <optional>
#include <ostream>
#include <string>

#include "app/ScriptCommand.h"
#include "app/ScriptRunner.h"

namespace app {

// Fills c.numbers with the seed and the frame count; the problem with either otherwise.
std::optional<std::string> ParseMonkeyArguments(const std::string& seed, const std::string& frames, ScriptCommand& c);

ScriptRunner::Outcome RunMonkeyCommand(GameApp& app, const ScriptCommand& c, std::ostream& out);

}  // namespace app
