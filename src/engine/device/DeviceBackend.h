#pragma once
// DeviceBackend: what the device service needs of the platform. SdlDevice in a window,
// NullDevice headless (and in tests).
#include <string>

#include "engine/device/RuntimePlatform.h"

namespace engine {

class DeviceBackend {
 public:
  virtual ~DeviceBackend() = default;
  // false keeps the screen from dimming or locking while the game runs.
  virtual void SetScreenSaverEnabled(bool enabled) = 0;
  // Hands an address (already checked to be http or https) to the browser.
  virtual void OpenURL(const std::string& address) = 0;
  // Buzzes the device itself (a phone's vibrator) for that long; false where it has none, and
  // the device service then shakes the view instead.
  virtual bool Vibrate(int /*milliseconds*/) { return false; }
  virtual RuntimePlatform Platform() const = 0;
};

}  // namespace engine
