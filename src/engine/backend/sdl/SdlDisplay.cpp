/*
 * Forwards display requests to the game's window, keeping no copy of its size or mode, so each
 * query reads the current state.
 */
#include "engine/backend/sdl/SdlDisplay.h"

#include <SDL.h>

#include "engine/backend/sdl/SdlDevice.h"
#include "engine/backend/sdl/Window.h"

namespace engine {

bool SdlDisplay::SetFullscreen(bool fullscreen) { return SetWindowFullscreen(window_, fullscreen); }

bool SdlDisplay::fullscreen() const {
  // SDL's desktop fullscreen flag spans several bits, including the plain fullscreen one, so the
  // whole mask is compared; a nonzero test would also accept exclusive fullscreen.
  return (SDL_GetWindowFlags(window_.sdlWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

glm::ivec2 SdlDisplay::size() const { return window_.windowSize(); }

void SdlDisplay::SetSize(glm::ivec2 size) { window_.SetSize(size.x, size.y); }

}  // namespace engine
