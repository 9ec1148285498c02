// The gear letter a player reads, from the engine, the gearbox's direction, the speed and the
// pedals asked for.
#include <gtest/gtest.h>

#include <string>

#include "game/levels/ObstacleKind.h"
#include "game/vehicles/GearName.h"

namespace {

using engine::EngineState;
using engine::VehicleInputs;

// One row of the gear table: the four arguments handed to GearName and the letter it must return.
// The `what` text takes no part in the check and is printed only when a row fails.
struct GearCase {
  const char* what;
  EngineState engine;
  bool reversing;
  // Signed: the rows that roll back use -6, those that roll forward use positive values.
  float speedKmh;
  VehicleInputs asked;
  const char* gear;
};

// The values are positional, throttle first and brake second, so swapping those two float fields
// in VehicleInputs would still compile but press the wrong pedal.
VehicleInputs Throttle(float t) { return {t, 0.0f, 0.0f, false}; }
VehicleInputs Brake(float b) { return {0.0f, b, 0.0f, false}; }

TEST(GearNameTest, TheLetterFollowsTheEngineTheDirectionTheSpeedAndTheDriveAsked) {
  // With the engine running, 0.2 km/h still counts as standing, while exactly kStandingKmh already
  // counts as moving and gives D. When standing, the pedal decides, and `reversing` swaps the
  // roles: the brake gives R and the throttle N. Rows with `{}` ask for nothing, since every input
  // is zeroed.
  const GearCase cases[] = {
      {"engine off, pedal down", EngineState::Off, false, 0.0f, Throttle(1), "N"},
      {"engine off, rolling", EngineState::Off, false, 12.0f, {}, "N"},
      {"engine starting", EngineState::Starting, false, 0.0f, Throttle(1), "N"},
      {"standing, nothing asked", EngineState::Running, false, 0.0f, {}, "N"},
      {"standing, steering only", EngineState::Running, false, 0.2f, {0, 0, 0.8f, false}, "N"},
      {"standing, braking in drive (reverse not yet engaged)", EngineState::Running, false, 0.0f, Brake(1), "N"},
      {"standing, throttle", EngineState::Running, false, 0.0f, Throttle(0.3f), "D"},
      {"rolling forward, pedals up", EngineState::Running, false, 8.0f, {}, "D"},
      {"just above standing", EngineState::Running, false, game::kStandingKmh, {}, "D"},
      {"standing in reverse, nothing asked", EngineState::Running, true, 0.0f, {}, "N"},
      {"standing in reverse, the brake drives", EngineState::Running, true, 0.0f, Brake(1), "R"},
      {"standing in reverse, throttle (it stops)", EngineState::Running, true, 0.0f, Throttle(1), "N"},
      {"rolling back, pedals up", EngineState::Running, true, -6.0f, {}, "R"},
      {"rolling back, throttle to stop", EngineState::Running, true, -6.0f, Throttle(1), "R"},
  };
  for (const GearCase& c : cases)
    EXPECT_STREQ(game::GearName(c.engine, c.reversing, c.speedKmh, c.asked), c.gear) << c.what;
}

TEST(ObstacleKindTest, EveryKindHasItsStateKeyAndItsLineOnTheFailedCard) {
  // Rows must follow the order of kAllObstacleKinds, because the loop pairs the two by index.
  const struct {
    game::ObstacleKindId kind;
    const char* key;
    const char* text;
  } cases[] = {
      {game::ObstacleKindId::Cone, "cone", "You hit a cone"},
      {game::ObstacleKindId::Bollard, "bollard", "You hit a bollard"},
      {game::ObstacleKindId::ParkedCar, "parked_car", "You hit a parked car"},
      {game::ObstacleKindId::Barrier, "barrier", "You hit the barrier"},
      {game::ObstacleKindId::BarrierGate, "barrier_gate", "You hit the barrier gate"},
      {game::ObstacleKindId::Crate, "crate", "You hit a crate"},
      {game::ObstacleKindId::TyreStack, "tyre_stack", "You hit a tyre stack"},
      {game::ObstacleKindId::Wall, "wall", "You hit a wall"},
      {game::ObstacleKindId::Kerb, "kerb", "You hit the kerb"},
      {game::ObstacleKindId::Garage, "garage", "You hit the garage"},
  };
  // ASSERT rather than EXPECT: a length mismatch ends the test before the loop can index past the
  // shorter array. A kind added to the list therefore needs a row here.
  ASSERT_EQ(std::size(cases), std::size(game::kAllObstacleKinds));
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(cases[i].kind, game::kAllObstacleKinds[i]);
    // Compares characters, since EXPECT_EQ on two C strings would compare their addresses.
    EXPECT_STREQ(game::ObstacleKindKey(cases[i].kind), cases[i].key);
    EXPECT_EQ(game::StruckText(cases[i].kind), cases[i].text);
  }
}

}  // namespace
