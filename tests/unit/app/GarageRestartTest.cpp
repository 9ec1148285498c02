// The garage's choices survive a restart: the end-to-end garage script picks vehicle 4 and
// paints it in colour 7, the game quits, and a second run on the same data folder shows the
// menu scene with vehicle 4 selected and standing in colour 7.
#include <gtest/gtest.h>
#include "AppTestFixture.h"

#include <string>

namespace {

using GarageRestartTest = AppTest;

TEST_F(GarageRestartTest, VehicleFourInColourSevenIsStillThereAfterARestart) {
  ASSERT_EQ(RunParkingScript(PARKING_SOURCE_DIR "/tests/e2e/garage.script"), 0) << err_.str();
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
  EXPECT_EQ(RunParkingScript("-", second), 0) << err_.str();
}

}  // namespace
