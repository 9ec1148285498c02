#include "engine/vehicle/TiltInput.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiSystem.h"

namespace engine {

TiltInput& TiltInput::Get() { return Engine::Get().Service<TiltInput>(); }

float TiltInput::ApplyDeadZone(float steer) const {
  if (!std::isfinite(steer)) return 0.0f;
  steer = std::clamp(steer, -1.0f, 1.0f);
  const float magnitude = std::fabs(steer);
  if (magnitude <= deadZone) return 0.0f;
  // Rescaled so the steer still reaches 1 at full tilt.
  return std::copysign((magnitude - deadZone) / (1.0f - deadZone), steer);
}

float TiltInput::SteerFromAcceleration(const glm::vec3& reading) const {
  // Turned clockwise by a, the sensor sees "up" at (-sin a, cos a) in the screen's axes.
  if (std::fabs(reading.x) + std::fabs(reading.y) < 1e-3f) return 0.0f;  // lying flat
  const float degrees = std::atan2(-reading.x, reading.y) * 180.0f / 3.14159265f;
  return ApplyDeadZone(degrees / std::max(1.0f, fullTiltDegrees));
}

float TiltInput::SteerFromPointer(float pointerX, float width) const {
  if (!(width > 0.0f)) return 0.0f;
  return ApplyDeadZone(pointerX / width * 2.0f - 1.0f);
}

float TiltInput::Steer() const {
  if (accelerometer_)
    if (std::optional<glm::vec3> reading = accelerometer_()) return SteerFromAcceleration(*reading);
  // Until the mouse has been seen in the window there is no tilt: straight ahead.
  const UiInput* ui = Engine::Get().FindService<UiInput>();
  const std::optional<glm::vec2> pointer = ui ? ui->PointerPosition(UiInput::kMousePointer) : std::nullopt;
  if (!pointer) return 0.0f;
  return SteerFromPointer(pointer->x, Engine::Get().Service<UiSystem>().screenSize().x);
}

}  // namespace engine
