// KeyboardDriving: the car's pedals and wheel from the keyboard and a gamepad, which always
// work next to the on-screen controls.
// - Keyboard: the input service's DrivingKeys (by default Up or W throttle, Down or S brake,
//   held at a standstill: reverse, Left/Right or A/D steer, Space handbrake).
// - Gamepad: right trigger throttle, left trigger brake, left stick or d-pad (up and down are
//   pedals too, left and right steer), A handbrake.
// Values are raw (keys are 0 or 1); the car itself eases its pedals and wheel.
#pragma once

#include "engine/vehicle/VehicleInputs.h"

namespace engine {

class KeyboardDriving {
 public:
  static VehicleInputs Read();
};

}  // namespace engine
