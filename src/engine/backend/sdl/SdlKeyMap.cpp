/*
 * Translates SDL's key, button and axis codes into the engine's enums. Runs of codes are mapped by
 * their offset from the first member, the remaining keys one by one, and a code with no
 * counterpart gives nullopt, which the caller has to check.
 */
#include "engine/backend/sdl/SdlKeyMap.h"

#include <SDL_gamecontroller.h>

namespace engine {

std::optional<Key> KeyFromScancode(SDL_Scancode code) {
  // Needs Key's letters to be consecutive, as SDL's are: D lies 3 past A, so it becomes Key::A +
  // 3. Inserting a value among them would shift the letters after it.
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
    return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
  // SDL orders the number row 1..9, 0.
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
    return static_cast<Key>(static_cast<int>(Key::Alpha1) + (code - SDL_SCANCODE_1));
  // F1 to F12 follow the same offset rule; F13 and above fall through to nullopt.
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
  switch (code) {
    case SDL_SCANCODE_0: return Key::Alpha0;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_RETURN:
    // Both Enter keys share one engine key, so the game cannot tell them apart.
    case SDL_SCANCODE_KP_ENTER: return Key::Return;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LCTRL: return Key::LeftControl;
    case SDL_SCANCODE_RCTRL: return Key::RightControl;
    case SDL_SCANCODE_LALT: return Key::LeftAlt;
    case SDL_SCANCODE_RALT: return Key::RightAlt;
    // Android's back button arrives as AC_BACK: the game treats it as Escape.
    case SDL_SCANCODE_AC_BACK: return Key::Escape;
    default: return std::nullopt;
  }
}

std::optional<GamepadButton> GamepadButtonFromSdl(int sdlButton) {
  // The engine's order is SDL's for the buttons both know.
  if (sdlButton >= SDL_CONTROLLER_BUTTON_A && sdlButton <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT)
    return static_cast<GamepadButton>(sdlButton - SDL_CONTROLLER_BUTTON_A);
  return std::nullopt;
}

// The same offset rule covers the sticks and both triggers, so GamepadAxis has to keep SDL's order
// from the left stick's x to the right trigger. SDL's invalid axis, -1, is below the range and
// gives nullopt.
std::optional<GamepadAxis> GamepadAxisFromSdl(int sdlAxis) {
  if (sdlAxis >= SDL_CONTROLLER_AXIS_LEFTX && sdlAxis <= SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
    return static_cast<GamepadAxis>(sdlAxis - SDL_CONTROLLER_AXIS_LEFTX);
  return std::nullopt;
}

}  // namespace engine
