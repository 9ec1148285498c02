#pragma once
// The device's accelerometer through SDL, for tilt steering. Phones and tablets have one; most
// desktops have none, and then tilt steering keeps using the pointer (TiltInput).
//
//   engine::InstallSdlAccelerometer();   // once, after the SDL video subsystem is up
//
// SDL reports the sensor in the axes of the device held upright (portrait): x right, y up,
// z out of the screen, +9.8 m/s^2 upwards at rest. The reading is turned into the axes of the
// screen as the display is oriented now, which is what TiltInput expects.
#include <optional>

#include <glm/vec3.hpp>

namespace engine {

enum class ScreenOrientation { Portrait, Landscape, PortraitFlipped, LandscapeFlipped };

// A portrait-axes reading in the axes of a screen shown in that orientation.
glm::vec3 ToScreenAxes(const glm::vec3& deviceReading, ScreenOrientation orientation);

// Hands the first accelerometer SDL knows to TiltInput; false (changing nothing) without one.
bool InstallSdlAccelerometer();

}  // namespace engine
