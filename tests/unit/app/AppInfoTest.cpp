// The engine knows the game's name only from the AppInfo the app gives it.
#include <gtest/gtest.h>

#include "app/GameApp.h"
#include "app/Version.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Engine.h"
#include "engine/store/OpenSettingsStore.h"

// Constructs a GameApp without starting it, then checks the names it has put into the engine's
// global AppInfo and the data folder that follows from them.
TEST(AppInfoTest, TheGameNamesItselfToTheEngineBeforeAnythingOpens) {
  // Blanks the global first, so names left by an earlier test can't satisfy the checks.
  engine::SetAppInfo({});
  {
    app::GameApp game(app::Options{});
    const engine::AppInfo& info = engine::GetAppInfo();
    EXPECT_EQ(info.name, "parking");
    EXPECT_EQ(info.windowTitle, "Parking");
    EXPECT_EQ(info.dataFolderName, "parking");
    EXPECT_EQ(info.logPrefix, "parking");
    EXPECT_EQ(info.version, PARKING_VERSION);
    EXPECT_EQ(std::string(app::VersionText()), "parking " PARKING_VERSION);
    const auto dir = engine::DefaultDataDir(info.dataFolderName);
    if (!dir.empty()) {
      EXPECT_EQ(dir.filename(), "parking");
    }
  }
  engine::Engine::Reset();
}
