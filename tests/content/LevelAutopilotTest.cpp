// Courses driven end to end in the real play scene by the autopilot: each car follows the
// level's reference route into the bay, stops over the passing cube, and the level passes
// without a single obstacle contact. (From level 58 on, routes cross timed gates, which the
// autopilot does not wait for; those levels are left to a gate-aware driver.)
#include <gtest/gtest.h>

#include "content/scenes/PlayHarness.h"
#include "content/settings/BuildSettings.h"
#include "engine/core/Engine.h"
#include "engine/time/Time.h"
#include "engine/vehicle/Autopilot.h"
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
  auto* pilot = run.vehicleObject->AddComponent<engine::Autopilot>();
  pilot->Drive(run.route);
  const double limit = engine::Time::time() + 240.0;
  while (!run.Passed() && !run.Failed() && engine::Time::time() < limit) content::RunHeadlessFrame();
  EXPECT_FALSE(run.Failed()) << "struck an obstacle";
  EXPECT_TRUE(pilot->arrived()) << "leg " << pilot->follower().leg() << ", " << pilot->follower().remaining() << " m left";
  EXPECT_TRUE(run.Passed());
}

INSTANTIATE_TEST_SUITE_P(Courses, LevelAutopilot,
                         ::testing::Values(Drive{1, 1}, Drive{12, 2}, Drive{30, 3}, Drive{45, 5}, Drive{55, 4}),
                         [](const auto& info) {
                           return "Level" + std::to_string(info.param.level) + "Vehicle" + std::to_string(info.param.vehicle);
                         });

}  // namespace
