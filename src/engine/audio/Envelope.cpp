#include "engine/audio/Envelope.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float Held(const Adsr& e, float t) {
  if (t <= 0.0f) return 0.0f;
  if (t < e.attack) return t / e.attack;
  const float d = t - e.attack;
  if (e.decay <= 0.0f) return e.sustain;
  // Exponential fall, ~98% of the way after `decay` seconds: sounds natural, never overshoots.
  return e.sustain + (1.0f - e.sustain) * std::exp(-4.0f * d / e.decay);
}
}  // namespace

float Adsr::Level(float t, float gate) const {
  if (t < gate) return Held(*this, t);
  const float r = t - gate;
  if (r >= release) return 0.0f;
  const float fall = std::exp(-5.0f * r / release);
  const float fade = 1.0f - r / release;  // pins the very end to exactly zero
  return Held(*this, gate) * fall * fade;
}

}  // namespace engine
