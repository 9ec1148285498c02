// Courses driven end to end in the real play scene by the course autopilot: each car follows
// the level's reference route into the bay, waiting before barrier gates where the route passes
// under one, stops over the passing cube, and the level passes without a single obstacle contact.
#include <gtest/gtest.h>

#include "content/levels/RouteToDriveAutopilot.h"
#include "content/scenes/PlayHarness.h"
#include "content/settings/BuildSettings.h"
#include "engine/core/Engine.h"
#include "engine/time/Time.h"
#include "game/core/PreferenceManager.h"

namespace {

struct Drive {
  int level;
  int vehicle;
};

class LevelAutopilot : public ::testing::TestWithParam<Drive> {
 protected:
  void TearDown() override { engine::Engine::Reset(); }
};

TEST_P(LevelAutopilot, DrivesTheRouteAndPassesTheLevel) {
  content::SetCurrentBuildSettings({});
  content::HeadlessLevel run = content::StartHeadlessLevel(GetParam().level, GetParam().vehicle);
  ASSERT_TRUE(run.started) << run.problem;
  std::string why;
  content::RouteToDriveAutopilot* pilot = content::RouteToDriveAutopilot::EngageOnSelectedVehicle(why);
  ASSERT_NE(pilot, nullptr) << why;
  ASSERT_EQ(pilot->gameObject(), run.vehicleObject);
  const double limit = engine::Time::time() + 240.0;
  while (!run.Passed() && !run.Failed() && engine::Time::time() < limit) content::RunHeadlessFrame();
  EXPECT_FALSE(run.Failed()) << "struck an obstacle " << pilot->Where();
  EXPECT_TRUE(pilot->arrived()) << pilot->Where();
  EXPECT_TRUE(run.Passed());
}

INSTANTIATE_TEST_SUITE_P(Courses, LevelAutopilot,
                         ::testing::Values(Drive{1, 1}, Drive{12, 2}, Drive{30, 3}, Drive{45, 5}, Drive{55, 4},
                                           Drive{60, 2}, Drive{80, 4}),
                         [](const auto& info) {
                           return "Level" + std::to_string(info.param.level) + "Vehicle" +
                                  std::to_string(info.param.vehicle);
                         });

}  // namespace
