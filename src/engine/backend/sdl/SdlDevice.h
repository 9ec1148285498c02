#pragma once
// SdlDevice: the device backend of a windowed run: SDL's screen saver switch, SDL's URL
// opener (the system's browser; no shell is involved) and SDL's platform name.
// launchAddresses false keeps addresses inside the process (automation runs, where a
// browser popping up would help nobody); the device service still lists them.
#include "engine/device/DeviceBackend.h"

namespace engine {

class SdlDevice final : public DeviceBackend {
 public:
  explicit SdlDevice(bool launchAddresses = true) : launchAddresses_(launchAddresses) {}
  void SetScreenSaverEnabled(bool enabled) override;
  void OpenURL(const std::string& address) override;
  RuntimePlatform Platform() const override;

 private:
  bool launchAddresses_;
};

class Window;
// Puts the window in desktop fullscreen (the screen's own mode, no mode switch) or back.
bool SetWindowFullscreen(Window& window, bool fullscreen);

// The platform for one of SDL's platform names ("Android", "iOS", "Linux", ...).
RuntimePlatform PlatformFromSdlName(const char* name);

}  // namespace engine
