#include "engine/audio/Oscillator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine {

namespace {
// Band-limited step residual: removes most of the aliasing of an ideal jump.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// x mod 1 into [0, 1). Not std::floor: without SSE4 that is a library call per sample.
double Wrap(double x) {
  double w = x - static_cast<double>(static_cast<int64_t>(x));
  if (w < 0.0) w += 1.0;
  return w >= 1.0 ? 0.0 : w;
}

constexpr int kTableSize = 4096;
struct SineTable {
  float values[kTableSize + 1];
  SineTable() {
    for (int i = 0; i <= kTableSize; ++i) {
      values[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kTableSize));
    }
  }
};
const SineTable kSine;
}  // namespace

float FastSine(double cycles) {
  const double x = Wrap(cycles) * kTableSize;
  const int i = std::min(static_cast<int>(x), kTableSize - 1);  // x may round up to the size
  const auto frac = static_cast<float>(x - i);
  return kSine.values[i] + frac * (kSine.values[i + 1] - kSine.values[i]);
}

float Oscillator::Next(double hz, double sampleRate, double phaseOffset) {
  const double dt = hz / sampleRate;
  const double t = Wrap(phase_ + phaseOffset);
  double v = 0.0;
  switch (wave_) {
    case Waveform::Sine: v = FastSine(t); break;
    case Waveform::Triangle: v = 1.0 - 4.0 * std::abs(t - 0.5); break;
    case Waveform::Saw: v = 2.0 * t - 1.0 - PolyBlep(t, dt); break;
    case Waveform::Square: v = (t < 0.5 ? 1.0 : -1.0) + PolyBlep(t, dt) - PolyBlep(Wrap(t + 0.5), dt); break;
  }
  phase_ = Wrap(phase_ + dt);
  return static_cast<float>(v);
}

}  // namespace engine
