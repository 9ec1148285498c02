/*
 * Finds an accelerometer, keeps it open and gives the tilt input a callback that reads it. Each
 * call refreshes the sensor, reads three values and turns them to match the display's orientation
 * at that moment, so rotating the device needs no new setup.
 */
#include "engine/backend/sdl/SdlAccelerometer.h"

#include <memory>

#include <SDL.h>

#include "engine/vehicle/TiltInput.h"

namespace engine {

namespace {

// Owns the open sensor and the subsystem reference that keeps it alive.
class Accelerometer {
 public:
  explicit Accelerometer(SDL_Sensor* sensor) : sensor_(sensor) {}
  ~Accelerometer() {
    // The sensor is closed before the subsystem it depends on is released.
    SDL_SensorClose(sensor_);
    SDL_QuitSubSystem(SDL_INIT_SENSOR);
  }
  Accelerometer(const Accelerometer&) = delete;
  Accelerometer& operator=(const Accelerometer&) = delete;

  std::optional<glm::vec3> Read() const {
    // Refreshes the sensor here, so a reading does not depend on when events were last pumped.
    SDL_SensorUpdate();
    float v[3] = {0.0f, 0.0f, 0.0f};
    if (SDL_SensorGetData(sensor_, v, 3) != 0) return std::nullopt;
    return ToScreenAxes({v[0], v[1], v[2]}, Orientation());
  }

 private:
  static ScreenOrientation Orientation() {
    switch (SDL_GetDisplayOrientation(0)) {
      case SDL_ORIENTATION_LANDSCAPE: return ScreenOrientation::Landscape;
      case SDL_ORIENTATION_LANDSCAPE_FLIPPED: return ScreenOrientation::LandscapeFlipped;
      case SDL_ORIENTATION_PORTRAIT_FLIPPED: return ScreenOrientation::PortraitFlipped;
      default: return ScreenOrientation::Portrait;
    }
  }
  SDL_Sensor* sensor_;
};

}  // namespace

// Gravity shows the mapping: with the right side up a resting device reads (9.8, 0, 0), and
// Landscape turns that into (0, 9.8, 0), up on the screen. z is the same in every case.
glm::vec3 ToScreenAxes(const glm::vec3& d, ScreenOrientation orientation) {
  switch (orientation) {
    // Landscape is the device turned a quarter anticlockwise: its right side is up.
    case ScreenOrientation::Landscape: return {-d.y, d.x, d.z};
    case ScreenOrientation::LandscapeFlipped: return {d.y, -d.x, d.z};
    case ScreenOrientation::PortraitFlipped: return {-d.x, -d.y, d.z};
    case ScreenOrientation::Portrait: break;
  }
  return d;
}

bool InstallSdlAccelerometer() {
  if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return false;
  for (int i = 0; i < SDL_NumSensors(); ++i) {
    if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
    if (SDL_Sensor* sensor = SDL_SensorOpen(i)) {
      // From here the Accelerometer owns both the sensor and the subsystem reference. It is shared
      // because std::function needs a copyable callback and this class cannot be copied; the last
      // copy to go closes the sensor.
      auto accelerometer = std::make_shared<Accelerometer>(sensor);
      TiltInput::Get().SetAccelerometer([accelerometer] { return accelerometer->Read(); });
      return true;
    }
  }
  // No accelerometer opened, so the reference taken at the top is given back here.
  SDL_QuitSubSystem(SDL_INIT_SENSOR);
  return false;
}

}  // namespace engine
