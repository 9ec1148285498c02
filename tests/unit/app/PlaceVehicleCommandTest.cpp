// The test-only place-vehicle command: its place and optional turn, and what it does outside a level.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/PlaceVehicleCommand.h"
#include "app/ScriptCommand.h"
#include "engine/core/Engine.h"

namespace {

// Feeds place-vehicle lines straight to the parser, without an engine: well-formed ones must give
// a ScriptCommand and malformed ones a ScriptError with the exact message.
TEST(PlaceVehicleCommandTest, TakesOneOfItsPlacesAndATurn) {
  for (const char* where : {"cube", "obstacle", "start", "bay", "reverse"}) {
    app::ParsedLine p = app::ParseScriptLine(std::string("place-vehicle ") + where, 1);
    auto* c = std::get_if<app::ScriptCommand>(&p);
    ASSERT_NE(c, nullptr) << where;
    EXPECT_EQ(c->kind, app::CommandKind::PlaceVehicle);
    EXPECT_EQ(c->name, where);
    // A line without a turn still yields one number, 0.0, so the turn sits at index 0 whether or
    // not it was written.
    EXPECT_EQ(c->numbers, std::vector<double>{0.0});
  }
  // The first element spells out std::pair because the list's element type is deduced from it; the
  // braced ones after it are converted to that type.
  for (const auto& [line, turn] : {std::pair{"place-vehicle cube 10", 10.0},
                                   {"place-vehicle start -12.5", -12.5},
                                   {"place-vehicle obstacle 180", 180.0}}) {
    app::ParsedLine p = app::ParseScriptLine(line, 1);
    auto* c = std::get_if<app::ScriptCommand>(&p);
    ASSERT_NE(c, nullptr) << line;
    EXPECT_EQ(c->numbers, std::vector<double>{turn}) << line;
  }
  const std::pair<const char*, const char*> bad[] = {
      {"place-vehicle", "line 3: place-vehicle: place-vehicle is missing WHERE"},
      {"place-vehicle lot",
       "line 3: place-vehicle lot: WHERE must be cube, obstacle, start, bay or reverse, not 'lot'"},
      {"place-vehicle cube 10 now",
       "line 3: place-vehicle cube 10 now: unexpected 'now' after the last argument of place-vehicle"},
      {"place-vehicle cube now",
       "line 3: place-vehicle cube now: TURN_DEGREES must be a number of degrees from -180 to 180, not 'now'"},
      {"place-vehicle cube 181",
       "line 3: place-vehicle cube 181: TURN_DEGREES must be a number of degrees from -180 to 180, not '181'"},
  };
  for (auto [line, message] : bad) {
    app::ParsedLine p = app::ParseScriptLine(line, 3);
    auto* e = std::get_if<app::ScriptError>(&p);
    ASSERT_NE(e, nullptr) << line;
    EXPECT_EQ(e->Format(), message);
  }
}

TEST(PlaceVehicleCommandTest, FailsOutsideALevel) {
  // The engine is shared by the whole process, so the reset keeps a level from an earlier test out
  // of this one; the reset at the end does the same for the tests that follow.
  engine::Engine::Reset();
  app::ScriptCommand c = std::get<app::ScriptCommand>(app::ParseScriptLine("place-vehicle cube", 1));
  const app::ScriptRunner::Outcome out = app::RunPlaceVehicleCommand(c);
  EXPECT_EQ(out.kind, app::ScriptRunner::Outcome::Kind::Failed);
  EXPECT_EQ(out.found, "no level is being played");
  engine::Engine::Reset();
}

}  // namespace
