/*
 * Registers the game's content on an engine that has just been reset, then reads back what it left
 * there: which scenes are registered, which build settings are current and what the ads service
 * has counted. The tests share process-wide state, namely the engine, the environment and the
 * build settings, so the fixture resets the engine on both sides of each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "content/GameContent.h"
#include "content/settings/BuildSettings.h"
#include "engine/ads/AdsSdk.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace {

class GameContentTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Engine::Reset(); }
  void TearDown() override {
    // The environment outlives the engine reset: left set, the variable would still point the next
    // test at the scratch folder.
    unsetenv("PARKING_ASSETS");
    engine::Engine::Reset();
  }
  static void Run(float seconds) {
    // Steps of 1/60 s, so Run(4.0f) makes 240 frames.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine::Engine::Get().Frame(1 / 60.0f);
  }
};

TEST_F(GameContentTest, TheGameRegistersBothScenesFromTheRepositorysBuildSettings) {
  content::RegisterGameContent();
  EXPECT_TRUE(engine::Engine::Get().scenes().IsRegistered(0));
  EXPECT_TRUE(engine::Engine::Get().scenes().IsRegistered(1));
  EXPECT_FALSE(content::CurrentBuildSettings().notice.empty());
}

TEST_F(GameContentTest, UnreadableBuildSettingsRegisterNoSceneAndSaySoInOneLine) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "parking-content-test-assets";
  std::filesystem::create_directories(dir);
  // Valid JSON, but a number where the notice has to be text.
  std::ofstream(dir / "build_settings.json") << "{ \"notice\": 3 }";
  setenv("PARKING_ASSETS", dir.c_str(), 1);
  testing::internal::CaptureStderr();
  content::RegisterGameContent();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(engine::Engine::Get().scenes().IsRegistered(0));
  EXPECT_NE(err.find("build_settings.json"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  std::filesystem::remove_all(dir);
}

TEST_F(GameContentTest, AdsSwitchedOffInTheBuildAreRequestedButNeverShown) {
  content::BuildSettings settings = content::CurrentBuildSettings();
  settings.notice = "n";
  settings.adsEnabled = false;
  content::SetCurrentBuildSettings(settings);
  content::RegisterGameScenes();
  engine::Engine::Get().scenes().LoadScene(0);
  Run(4.0f);
  const engine::Ads& ads = engine::Engine::Get().Service<engine::Ads>();
  // The requests are still counted with ads off; only the loads stay at zero.
  EXPECT_EQ(ads.counters().requests, 2);
  EXPECT_EQ(ads.counters().loads, 0);
  EXPECT_FALSE(ads.bannerVisible());
}

}  // namespace
