// TiltInput: steering by tilting the device, as a wheel is turned: the service that turns
// the accelerometer into a steer value. Where there is no accelerometer (a desktop), the
// mouse pointer's horizontal position stands in for it: the left edge of the window is full
// left, the middle straight ahead, the right edge full right (straight ahead until the mouse
// has been seen in the window).
//
// How to use it
// - TiltInput::Get().Steer() each frame: -1 (full left) .. +1 (full right).
// - A backend that can read an accelerometer installs it with SetAccelerometer: the reader
//   returns what the sensor measures (m/s^2, the reaction to gravity, so +9.8 upwards at rest)
//   in the screen's axes, x to the right of the screen and y up it; nothing when it has no
//   reading this frame.
// - Turning the device clockwise by fullTiltDegrees (or more) is full right.
#pragma once

#include <functional>
#include <optional>

#include <glm/vec3.hpp>

#include "engine/core/System.h"

namespace engine {

class TiltInput : public System {
 public:
  using Reader = std::function<std::optional<glm::vec3>()>;

  static TiltInput& Get();

  float fullTiltDegrees = 30.0f;
  // Around the middle, small tilts (or pointer offsets) steer straight.
  float deadZone = 0.04f;

  void SetAccelerometer(Reader reader) { accelerometer_ = std::move(reader); }
  bool hasAccelerometer() const { return static_cast<bool>(accelerometer_); }

  float Steer() const;
  // The steer value for one accelerometer reading (screen axes), or for a pointer at
  // `pointerX` of a window `width` wide.
  float SteerFromAcceleration(const glm::vec3& reading) const;
  float SteerFromPointer(float pointerX, float width) const;

 private:
  float ApplyDeadZone(float steer) const;

  Reader accelerometer_;
};

}  // namespace engine
