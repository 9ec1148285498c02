#pragma once
// NullDevice: the device of a headless run or a test. Nothing leaves the process: addresses
// are not opened (the device service still lists them), the screen-saver choice is only
// remembered, and the platform is the desktop.
#include "engine/device/DeviceBackend.h"

namespace engine {

class NullDevice final : public DeviceBackend {
 public:
  void SetScreenSaverEnabled(bool enabled) override { screenSaverEnabled_ = enabled; }
  void OpenURL(const std::string&) override {}
  RuntimePlatform Platform() const override { return RuntimePlatform::Desktop; }
  bool screenSaverEnabled() const { return screenSaverEnabled_; }

 private:
  bool screenSaverEnabled_ = true;
};

}  // namespace engine
