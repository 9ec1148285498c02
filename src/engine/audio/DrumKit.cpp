/*
 * Synthesises each hit sample by sample, from sines, filtered noise or both, shaped by envelopes.
 * The methods share one path: the start time becomes a frame, a length in seconds becomes a frame
 * count, and the loop works out the level s seconds into the hit and adds it to the buffer. Phase,
 * filters and noise are local, so hits keep no state between them and may be rendered in any
 * order.
 */
#include "engine/audio/DrumKit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/OnePole.h"
#include "engine/audio/Svf.h"
#include "engine/audio/Noise.h"

namespace engine {

namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;

int64_t Frames(const MixBuffer& out, double seconds) { return static_cast<int64_t>(seconds * out.sampleRate()); }
}  // namespace

void DrumKit::Kick(MixBuffer& out, double t, float velocity) const {
  const double rate = out.sampleRate();
  const int64_t first = out.FrameAt(t);
  // At the default kickDecay of 0.32 this is 0.48 s. The body fades with a constant of 0.144 s, so
  // about 4% of it is left at the cut.
  const int64_t n = Frames(out, kickDecay * 1.5);
  double phase = 0.0;
  OnePole soften(5000.0f, static_cast<float>(rate));
  for (int64_t i = 0; i < n; ++i) {
    const double s = i / rate;
    // A fast pitch drop gives the punch, the long tail the weight.
    const double hz = kickPitch + (kickSweep - kickPitch) * std::exp(-s / 0.028);
    // Phase is summed in cycles because hz changes every sample; computing it as hz * s would bend
    // the pitch wrongly. By default hz starts at 160 and is near 92 after 28 ms.
    phase += hz / rate;
    const double body = std::sin(kTwoPi * phase) * std::exp(-s / (kickDecay * 0.45));
    // Ramps the body in over 1.5 ms. The click needs no ramp, as its own sine starts at zero.
    const double attack = std::min(1.0, s / 0.0015);
    const double click = std::exp(-s / 0.003) * 0.25 * std::sin(kTwoPi * 1200.0 * s);
    const auto v = static_cast<float>((body * attack + click));
    out.Add(first + i, soften.LowPass(v) * velocity);
  }
}

void DrumKit::Snare(MixBuffer& out, double t, float velocity, uint32_t seed) const {
  const auto rate = static_cast<float>(out.sampleRate());
  const int64_t first = out.FrameAt(t);
  const int64_t n = Frames(out, snareDecay * 2.0);
  // Unsigned overflow wraps, so any seed will do. Multiplier and offset differ between the drums,
  // so one seed shared by several does not normally give them the same noise.
  Noise noise(seed * 2654435761u + 17u);
  Svf wires(snareBright, 0.1f, rate);
  OnePole top(9000.0f, rate);
  for (int64_t i = 0; i < n; ++i) {
    const float s = static_cast<float>(i) / rate;
    const float attack = std::min(1.0f, s / 0.001f);
    const float body = std::sin(static_cast<float>(kTwoPi) * snareTone * s) * std::exp(-s / 0.035f);
    // The body's fade is fixed at 35 ms, while the rattle follows snareDecay: 0.16 gives a
    // constant of 80 ms, four of which fit in the loop.
    const float rattle = top.LowPass(wires.HighPass(noise.Next())) * std::exp(-s / (snareDecay * 0.5f));
    out.Add(first + i, (0.55f * body + 0.8f * rattle) * attack * velocity);
  }
}

void DrumKit::Clap(MixBuffer& out, double t, float velocity, uint32_t seed) const {
  const auto rate = static_cast<float>(out.sampleRate());
  const int64_t first = out.FrameAt(t);
  const int64_t n = Frames(out, 0.25);
  Noise noise(seed * 747796405u + 3u);
  Svf band(1300.0f, 0.35f, rate);
  for (int64_t i = 0; i < n; ++i) {
    const float s = static_cast<float>(i) / rate;
    // Three hands a few milliseconds apart, then the room.
    float env = 0.0f;
    for (int k = 0; k < 3; ++k) {
      const float d = s - 0.009f * static_cast<float>(k);
      // Taking the maximum keeps env at 1 or below where hands overlap. At 10 ms the first hand is
      // down to 0.19 and the second is at 0.85, so env is 0.85.
      if (d >= 0.0f) env = std::max(env, std::exp(-d / 0.006f));
    }
    // The room enters with the third hand at 18 ms and overtakes it about 5 ms later.
    if (s > 0.018f) env = std::max(env, 0.45f * std::exp(-(s - 0.018f) / 0.07f));
    out.Add(first + i, 1.6f * band.BandPass(noise.Next()) * env * velocity);
  }
}

void DrumKit::Rim(MixBuffer& out, double t, float velocity) const {
  const auto rate = static_cast<float>(out.sampleRate());
  const int64_t first = out.FrameAt(t);
  const int64_t n = Frames(out, 0.06);
  for (int64_t i = 0; i < n; ++i) {
    const float s = static_cast<float>(i) / rate;
    const float tone =
        std::sin(static_cast<float>(kTwoPi) * 820.0f * s) + 0.5f * std::sin(static_cast<float>(kTwoPi) * 1640.0f * s);
    out.Add(first + i, 0.6f * tone * std::exp(-s / 0.009f) * std::min(1.0f, s / 0.0005f) * velocity);
  }
}

void DrumKit::HiHat(MixBuffer& out, double t, float velocity, bool open, uint32_t seed) const {
  const auto rate = static_cast<float>(out.sampleRate());
  const int64_t first = out.FrameAt(t);
  const float decay = open ? openHatDecay : hatDecay;
  // Three time constants, leaving about 5% at the cut: 0.135 s closed and 0.66 s open by default.
  const int64_t n = Frames(out, decay * 3.0);
  Noise noise(seed * 2246822519u + 5u);
  Svf high(hatCutoff, 0.2f, rate);
  for (int64_t i = 0; i < n; ++i) {
    const float s = static_cast<float>(i) / rate;
    const float env = std::exp(-s / decay) * std::min(1.0f, s / 0.0008f);
    out.Add(first + i, 0.7f * high.HighPass(noise.Next()) * env * velocity);
  }
}

void DrumKit::Shaker(MixBuffer& out, double t, float velocity, uint32_t seed) const {
  const auto rate = static_cast<float>(out.sampleRate());
  const int64_t first = out.FrameAt(t);
  const int64_t n = Frames(out, 0.09);
  Noise noise(seed * 3266489917u + 11u);
  Svf band(6000.0f, 0.2f, rate);
  for (int64_t i = 0; i < n; ++i) {
    const float s = static_cast<float>(i) / rate;
    // Beads swell and fall: a soft attack unlike the hat's tick.
    const float env = std::sin(std::numbers::pi_v<float> * std::min(1.0f, s / 0.09f));
    // Squaring the half sine flattens both ends, so the hit starts and stops smoothly; a quarter
    // of the way in, 0.71 becomes 0.5.
    out.Add(first + i, 0.5f * band.BandPass(noise.Next()) * env * env * velocity);
  }
}

}  // namespace engine
