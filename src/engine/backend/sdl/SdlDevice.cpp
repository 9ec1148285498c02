/*
 * Carries out device requests through SDL: the screen saver, the browser, fullscreen and the
 * platform name. Failing to open an address is only logged, so the caller gets no result.
 */
#include "engine/backend/sdl/SdlDevice.h"

#include <cstring>

#include <SDL.h>

#include "engine/backend/sdl/Window.h"
#include "engine/core/Log.h"

namespace engine {

void SdlDevice::SetScreenSaverEnabled(bool enabled) {
  if (enabled)
    SDL_EnableScreenSaver();
  else
    SDL_DisableScreenSaver();
}

void SdlDevice::OpenURL(const std::string& address) {
  if (!launchAddresses_) return;
  if (SDL_OpenURL(address.c_str()) != 0)
    log::Writef(log::Level::Warning, "device", "cannot open the browser: %s", SDL_GetError());
}

bool SetWindowFullscreen(Window& window, bool fullscreen) {
  // Flags of 0 mean windowed again; SDL's 0 for success becomes true.
  return SDL_SetWindowFullscreen(window.sdlWindow(), fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
}

// A null or unlisted name counts as Desktop, so "Linux" and "Windows" both end there. The match is
// exact, including case.
RuntimePlatform PlatformFromSdlName(const char* name) {
  if (!name) return RuntimePlatform::Desktop;
  if (std::strcmp(name, "Android") == 0) return RuntimePlatform::Android;
  if (std::strcmp(name, "iOS") == 0) return RuntimePlatform::IPhonePlayer;
  return RuntimePlatform::Desktop;
}

RuntimePlatform SdlDevice::Platform() const { return PlatformFromSdlName(SDL_GetPlatform()); }

}  // namespace engine
