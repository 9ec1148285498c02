// The course files read on a worker while the window opens: RegisterGameContent takes the
// catalogue from it, and a bad file still stops start-up there with its one line.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "content/AssetPaths.h"
#include "content/GameContent.h"
#include "engine/core/Engine.h"

namespace {

namespace fs = std::filesystem;

class AssetReadingTest : public ::testing::Test {
 protected:
  fs::path dir;

  void SetUp() override {
    engine::Engine::Reset();
    dir = fs::temp_directory_path() / ("parking-asset-reading-" + std::to_string(getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::copy(content::AssetDir(), dir, fs::copy_options::recursive);
    setenv("PARKING_ASSETS", dir.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("PARKING_ASSETS");
    engine::Engine::Reset();
    fs::remove_all(dir);
  }
};

}  // namespace

TEST_F(AssetReadingTest, ABadCourseFileReadAheadStopsStartUpWithItsOneLine) {
  std::ofstream(dir / "levels" / "level_17.json") << "{ \"level\": 17, ";
  content::StartReadingAssets();
  testing::internal::CaptureStderr();
  content::RegisterGameContent();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(engine::Engine::Get().scenes().IsRegistered(0));
  EXPECT_NE(err.find("level_17.json: not valid JSON"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST_F(AssetReadingTest, ReadingAheadIsTakenOnceAndTheNextStartReadsAfresh) {
  content::StartReadingAssets();
  content::RegisterGameContent();
  ASSERT_TRUE(engine::Engine::Get().scenes().IsRegistered(0));
  // A later start-up (a new engine) without a read ahead sees the files as they are now.
  engine::Engine::Reset();
  std::ofstream(dir / "levels" / "level_05.json") << "[";
  testing::internal::CaptureStderr();
  content::RegisterGameContent();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(engine::Engine::Get().scenes().IsRegistered(0));
  EXPECT_NE(err.find("level_05.json"), std::string::npos) << err;
}
