/*
 * Forwards each static accessor to the one TimeState the Engine holds, so all readers see the same
 * clock.
 */
#include "engine/time/Time.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Assert.h"

namespace engine {

static TimeState& State() { return Engine::Get().time(); }

float Time::deltaTime() { return State().deltaTime; }
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
double Time::time() { return State().time; }
double Time::unscaledTime() { return State().unscaledTime; }
float Time::timeScale() { return State().timeScale; }
// Zero is a valid scale; isfinite is tested separately because infinity would pass the `>= 0`
// test.
void Time::SetTimeScale(float scale) {
  ENGINE_REQUIRE(std::isfinite(scale) && scale >= 0.0f, "time scale must be finite and not negative");
  State().timeScale = scale;
}
long long Time::frameCount() { return State().frameCount; }

}  // namespace engine
