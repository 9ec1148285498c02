#pragma once
// The game's name and version: the AppInfo the engine is given at start-up, and the text
// printed by --version.
#include "engine/core/AppInfo.h"

namespace app {
const engine::AppInfo& ParkingAppInfo();
const char* VersionText();
}  // namespace app
