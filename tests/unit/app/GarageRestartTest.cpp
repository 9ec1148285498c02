// The garage's choices survive a restart: the end-to-end garage script picks vehicle 4 and
// paints it in colour 7, the game quits, and a second run on the same data folder shows the
// menu scene with vehicle 4 selected and standing in colour 7.
#include <gtest/gtest.h>
#include "ScratchDir.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/ParkingMain.h"
#include "content/GameContent.h"
#include "engine/core/Engine.h"

namespace {

class GarageRestartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Reset();
    dir_ = ScratchDirFor("parking-garage-restart");
    std::filesystem::remove_all(dir_);
  }
  void TearDown() override {
    engine::Engine::Reset();
    std::filesystem::remove_all(dir_);
  }
  int Run(const std::vector<std::string>& script, const std::string& lines = {}) {
    std::vector<std::string> args{"--headless", "--data-dir", dir_.string(), "--script"};
    args.insert(args.end(), script.begin(), script.end());
    std::istringstream in(lines);
    out_.str("");
    err_.str("");
    return app::ParkingMain(args, content::RegisterGameContent, in, out_, err_);
  }
  std::filesystem::path dir_;
  std::ostringstream out_, err_;
};

TEST_F(GarageRestartTest, VehicleFourInColourSevenIsStillThereAfterARestart) {
  ASSERT_EQ(Run({PARKING_SOURCE_DIR "/tests/e2e/garage.script"}), 0) << err_.str();
  const std::string second =
      "wait 3.6\n"
      "expect-screens MainScreen\n"
      "expect-pref VEHICLE_SELECTED 4\n"
      "expect menu.selected 4\n"
      "expect menu.vehicles.3.paint 7\n"
      "expect menu.vehicles.0.paint 1\n"
      "press MainScreen onGarageButtonClick\n"
      "wait 1.0\n"
      "expect menu.rig.mode \"GARAGE\"\n"
      "expect menu.vehicles.3.paint 7\n"
      "quit\n";
  EXPECT_EQ(Run({"-"}, second), 0) << err_.str();
}

}  // namespace
