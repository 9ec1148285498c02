/*
 * Gives each input device its lower-case name, with "none" also covering a value outside the enum.
 */
#include "engine/input/InputDevice.h"

namespace engine {

const char* InputDeviceName(InputDevice device) {
  switch (device) {
    case InputDevice::None: return "none";
    case InputDevice::Keyboard: return "keyboard";
    case InputDevice::Gamepad: return "gamepad";
    case InputDevice::Pointer: return "pointer";
    case InputDevice::Touch: return "touch";
  }
  return "none";
}

}  // namespace engine
