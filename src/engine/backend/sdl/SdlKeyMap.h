#pragma once
// SDL's physical key positions (scancodes) onto the engine's keys, so W/A/S/D stay where they
// are on any keyboard layout.
#include <optional>

#include <SDL_scancode.h>

#include "engine/input/Gamepad.h"
#include "engine/input/Key.h"

namespace engine {

std::optional<Key> KeyFromScancode(SDL_Scancode code);
std::optional<GamepadButton> GamepadButtonFromSdl(int sdlButton);
std::optional<GamepadAxis> GamepadAxisFromSdl(int sdlAxis);

}  // namespace engine
