/*
 * Builds the game's identity and version text once and keeps both, so the returned pointer stays
 * valid.
 */
#include "app/Version.h"

#include <string>

namespace app {
const engine::AppInfo& ParkingAppInfo() {
  static const engine::AppInfo info{"parking", "Parking", "parking", "parking", PARKING_VERSION};
  return info;
}

const char* VersionText() {
  static const std::string text = ParkingAppInfo().name + " " + ParkingAppInfo().version;
  return text.c_str();
}
}  // namespace app
