// The test-only place-vehicle command: its one argument, and what it does outside a level.
#include <gtest/gtest.h>

#include "app/PlaceVehicleCommand.h"
#include "app/ScriptCommand.h"
#include "engine/core/Engine.h"

namespace {

TEST(PlaceVehicleCommandTest, TakesOneOfItsPlaces) {
  for (const char* where : {"cube", "obstacle", "start", "bay", "reverse"}) {
    app::ParsedLine p = app::ParseScriptLine(std::string("place-vehicle ") + where, 1);
    auto* c = std::get_if<app::ScriptCommand>(&p);
    ASSERT_NE(c, nullptr) << where;
    EXPECT_EQ(c->kind, app::CommandKind::PlaceVehicle);
    EXPECT_EQ(c->name, where);
  }
  const std::pair<const char*, const char*> bad[] = {
      {"place-vehicle", "line 3: place-vehicle: place-vehicle is missing WHERE"},
      {"place-vehicle lot", "line 3: place-vehicle lot: WHERE must be cube, obstacle, start, bay or reverse, not 'lot'"},
      {"place-vehicle cube now",
       "line 3: place-vehicle cube now: unexpected 'now' after the last argument of place-vehicle"},
  };
  for (auto [line, message] : bad) {
    app::ParsedLine p = app::ParseScriptLine(line, 3);
    auto* e = std::get_if<app::ScriptError>(&p);
    ASSERT_NE(e, nullptr) << line;
    EXPECT_EQ(e->Format(), message);
  }
}

TEST(PlaceVehicleCommandTest, FailsOutsideALevel) {
  engine::Engine::Reset();
  app::ScriptCommand c = std::get<app::ScriptCommand>(app::ParseScriptLine("place-vehicle cube", 1));
  const app::ScriptRunner::Outcome out = app::RunPlaceVehicleCommand(c);
  EXPECT_EQ(out.kind, app::ScriptRunner::Outcome::Kind::Failed);
  EXPECT_EQ(out.found, "no level is being played");
  engine::Engine::Reset();
}

}  // namespace
