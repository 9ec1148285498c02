/*
 * Maps each platform value to a fixed string, with a value outside the enum falling through to
 * "Desktop".
 */
#include "engine/device/RuntimePlatform.h"

namespace engine {

const char* RuntimePlatformName(RuntimePlatform platform) {
  switch (platform) {
    case RuntimePlatform::Android: return "Android";
    case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
    case RuntimePlatform::Desktop: return "Desktop";
  }
  return "Desktop";
}

}  // namespace engine
