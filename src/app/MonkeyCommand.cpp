/*
 * Turns the command's two text arguments into numbers and runs a Monkey with them. Parsing stores
 * both as doubles in c.numbers, seed first, and running reads them by that position, so parsing
 * must have succeeded first.
 */
#include "app/MonkeyCommand.h"

#include <charconv>
#include <cstdint>

#include "app/GameApp.h"
#include "app/Monkey.h"

namespace app {

namespace {

bool ParseWhole(const std::string& text, std::uint64_t max, std::uint64_t& out) {
  if (text.empty() || text.front() == '+' || text.front() == '-') return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // The whole text must be used up: "12x" stops at the x and fails, and a value too big for 64
  // bits fails through ec.
  return ec == std::errc() && ptr == end && out <= max;
}

}  // namespace

std::optional<std::string> ParseMonkeyArguments(const std::string& seed, const std::string& frames, ScriptCommand& c) {
  std::uint64_t s = 0, f = 0;
  if (!ParseWhole(seed, 0xFFFFFFFFull, s))
    return "SEED must be a whole number from 0 to 4294967295, not '" + seed + "'";
  // Frame counts stay exact as doubles up to 2^53.
  if (!ParseWhole(frames, std::uint64_t{1} << 53, f))
    return "FRAMES must be a whole number of frames, not '" + frames + "'";
  c.numbers = {static_cast<double>(s), static_cast<double>(f)};
  return std::nullopt;
}

ScriptRunner::Outcome RunMonkeyCommand(GameApp& app, const ScriptCommand& c, std::ostream& out) {
  MonkeyOptions options;
  // Parsing bounded both values, so these casts lose nothing.
  options.seed = static_cast<std::uint32_t>(c.numbers[0]);
  options.frames = static_cast<std::int64_t>(c.numbers[1]);
  Monkey monkey(app, options);
  const MonkeyReport report = monkey.Run();
  out << report.Summary(options.seed) << '\n';
  if (!report.failure) return {};
  return {ScriptRunner::Outcome::Kind::Failed, "the invariants hold for " + std::to_string(options.frames) + " frames",
          *report.failure + " (last actions: " + report.RecentActionsText() + ")"};
}

}  // namespace app
