#include "app/Version.h"

namespace app {
const char* VersionText() { return "parking " PARKING_VERSION; }
}
