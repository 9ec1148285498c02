// The category surroundings' kit baked on a worker behind the menus: not before the first frame
// is out, the same pictures as painted on the main thread, and never in place of a kit that is
// already in use.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "content/levels/EnvironmentParts.h"
#include "content/scenes/EnvironmentBake.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "NoDrawingRenderer.h"

namespace {

using content::EnvironmentBake;
using content::environment::EnvironmentKit;

class EnvironmentBakeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Reset();
    // The bake is a window's: headless nothing draws the pictures (the last test).
    engine::Engine::Get().InstallService<engine::Renderer>(std::make_unique<NoDrawingRenderer>());
    engine::Engine::Get().scenes().Register(0, "menus", [](engine::Scene&) {});
    engine::Engine::Get().scenes().LoadScene(0);
  }
  void TearDown() override { engine::Engine::Reset(); }

  static EnvironmentKit* Kit() { return engine::Engine::Get().FindService<EnvironmentKit>(); }
  // Installs the bake as soon as it is done; false if it is not done within the limit.
  static bool InstalledWithin(std::chrono::seconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    for (;;) {
      EnvironmentBake::Install();
      if (Kit()) return true;
      if (std::chrono::steady_clock::now() > until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
};

}  // namespace

TEST_F(EnvironmentBakeTest, TheBakeBeginsAfterTheFirstFrameAndPaintsWhatTheMainThreadWould) {
  EnvironmentBake::StartAfterFirstFrame();
  EnvironmentBake::Install();
  EXPECT_EQ(Kit(), nullptr) << "no bake before any frame";
  engine::Engine::Get().Frame(1 / 60.0f);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EnvironmentBake::Install();
  EXPECT_EQ(Kit(), nullptr) << "the first frame is not shared with the bake";

  engine::Engine::Get().Frame(1 / 60.0f);
  ASSERT_TRUE(InstalledWithin(std::chrono::seconds(30)));
  const EnvironmentKit painted;  // on this thread, as the play scene would without a bake
  const EnvironmentKit& baked = *Kit();
  for (auto pick : {&EnvironmentKit::grass, &EnvironmentKit::asphalt, &EnvironmentKit::paving,
                    &EnvironmentKit::facadeNight, &EnvironmentKit::facadeWarehouse}) {
    ASSERT_TRUE(baked.*pick);
    EXPECT_EQ((baked.*pick)->name, (painted.*pick)->name);
    EXPECT_EQ((baked.*pick)->image().pixels(), (painted.*pick)->image().pixels()) << (painted.*pick)->name;
  }
  EXPECT_EQ(baked.treeCrown->vertices.size(), painted.treeCrown->vertices.size());
}

TEST_F(EnvironmentBakeTest, AKitAlreadyInUseIsKept) {
  EnvironmentKit* inUse = &EnvironmentKit::Get();
  EnvironmentBake::StartAfterFirstFrame();
  for (int i = 0; i < 3; ++i) engine::Engine::Get().Frame(1 / 60.0f);
  EnvironmentBake::Install();
  EXPECT_EQ(Kit(), inUse);
}

TEST_F(EnvironmentBakeTest, WithoutABakeInstallLeavesTheKitToBePaintedWhenFirstAskedFor) {
  EnvironmentBake::Install();
  EXPECT_EQ(Kit(), nullptr);
  EXPECT_TRUE(EnvironmentKit::Get().grass);
}

TEST_F(EnvironmentBakeTest, HeadlessNothingIsBakedAndEachPictureIsPaintedWhenRead) {
  const EnvironmentKit painted(EnvironmentKit::Painting::Now);
  engine::Engine::Reset();
  engine::Engine::Get().scenes().Register(0, "menus", [](engine::Scene&) {});
  engine::Engine::Get().scenes().LoadScene(0);
  EnvironmentBake::StartAfterFirstFrame();
  for (int i = 0; i < 3; ++i) engine::Engine::Get().Frame(1 / 60.0f);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EnvironmentBake::Install();
  EXPECT_EQ(Kit(), nullptr) << "no bake headless";

  const EnvironmentKit& kit = EnvironmentKit::Get();
  for (auto pick : {&EnvironmentKit::grass, &EnvironmentKit::concrete, &EnvironmentKit::water,
                    &EnvironmentKit::facadeDay, &EnvironmentKit::facadeWarehouse}) {
    ASSERT_TRUE(kit.*pick);
    EXPECT_FALSE((kit.*pick)->painted()) << (kit.*pick)->name;
    EXPECT_EQ((kit.*pick)->image().pixels(), (painted.*pick)->image().pixels()) << (kit.*pick)->name;
  }
}
