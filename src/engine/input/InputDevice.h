#pragma once
// InputDevice: what the player last touched the game with. Hints and the menu focus ring follow
// it: keys and pads show the ring, a pointer or a finger hides it.
namespace engine {

enum class InputDevice { None, Keyboard, Gamepad, Pointer, Touch };

// "none", "keyboard", "gamepad", "pointer", "touch".
const char* InputDeviceName(InputDevice device);

}  // namespace engine
