/*
 * Renders each short sound sample by sample into a MixBuffer, from phase counters, decaying
 * exponentials and filtered noise. A recipe keeps all its state in locals and seeds its noise with
 * constants, so repeated calls at one rate give the same samples. One-shots are brought down to
 * silence at the end, while loops are left unfaded and rely on a whole number of cycles fitting
 * the buffer. Both engine sounds pass a firing rate and a level per sample to EngineVoice and
 * filter the result. Level setting comes last, since the earlier steps change the peak.
 */
#include "engine/audio/SoundEffects.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/OnePole.h"
#include "engine/audio/Svf.h"
#include "engine/audio/MixBuffer.h"
#include "engine/audio/Noise.h"

namespace engine {

namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Rounds to the nearest frame, so a product that lands just under a whole number does not lose
// one.
int64_t FramesOf(double seconds, int rate) { return static_cast<int64_t>(std::llround(seconds * rate)); }

// Fades the last `seconds` to exactly zero so a one-shot never ends on a step.
void FadeOutTail(MixBuffer& out, double seconds) {
  auto& s = out.samples();
  const auto n = static_cast<int64_t>(s.size());
  // The cap keeps the index in range when the buffer is shorter than the fade. An empty buffer
  // skips the loop, and with it the division by zero.
  const int64_t fade = std::min<int64_t>(n, FramesOf(seconds, out.sampleRate()));
  for (int64_t i = 0; i < fade; ++i) {
    // Counts back from the end: with a fade of 441 frames the last sample is multiplied by 0, the
    // one before by 1/441, and the earliest by 440/441.
    s[static_cast<size_t>(n - 1 - i)] *= static_cast<float>(i) / static_cast<float>(fade);
  }
}

// The engine's voice: one damped thump per cylinder firing plus a hum on the firing
// frequency's harmonics. `firingHz` and `level` are given per sample. The bursts alternate
// between two shapes (cylinders are never quite equal), so an even number of firings per
// loop keeps a looping buffer seamless.
void EngineVoice(MixBuffer& out, const std::vector<double>& firingHz, const std::vector<float>& level) {
  const double rate = out.sampleRate();
  const auto n = static_cast<int64_t>(firingHz.size());
  // 0.06 s is over five times the thump's 11 ms decay, so cutting the burst there leaves a step of
  // well under one percent.
  const auto burstLength = static_cast<int64_t>(0.06 * rate);
  std::vector<std::vector<float>> bursts(2);
  for (size_t shape = 0; shape < bursts.size(); ++shape) {
    Noise noise(static_cast<uint32_t>(shape) + 101u);
    Svf body(420.0f, 0.3f, static_cast<float>(rate));
    for (int64_t i = 0; i < burstLength; ++i) {
      const double t = i / rate;
      const double thump = std::exp(-t / 0.011) * std::sin(kTwoPi * (shape ? 128.0 : 141.0) * t);
      const double rasp = std::exp(-t / 0.005) * body.BandPass(noise.Next());
      bursts[shape].push_back(static_cast<float>((shape ? 0.82 : 1.0) * (thump + 0.6 * rasp)));
    }
  }
  // `phase` counts firings; a burst goes off each time it passes a whole number.
  double phase = 0.0;
  double nextFiring = 0.0;
  int64_t firing = 0;
  for (int64_t i = 0; i < n; ++i) {
    const auto idx = static_cast<size_t>(i);
    const double f = firingHz[idx];
    // A rate of zero means the engine is not turning. Skipping also holds the phase, so the first
    // firing comes on the first sample with a positive rate.
    if (f <= 0.0) continue;
    // The phase is a sum of many rounded steps and may stop a hair short of a whole number;
    // without the tolerance that firing would come one sample late.
    if (phase + 1e-7 >= nextFiring) {
      const std::vector<float>& burst = bursts[static_cast<size_t>(firing % 2)];
      // Bursts overlap and add up: at 30 Hz they start every 735 frames at 22050 Hz but last 1323.
      // The last one in the idle loop starts at frame 21315 and runs 588 frames past the end, and
      // the seam depends on that tail carrying over to the start. The level is taken once, at the
      // firing.
      for (int64_t k = 0; k < burstLength; ++k) out.Add(i + k, burst[static_cast<size_t>(k)] * level[idx]);
      ++firing;
      nextFiring += 1.0;
    }
    const double p = std::fmod(phase, 2.0);  // the half-order hum repeats every two firings
    // At idle these terms lie at 30, 60, 90 and 15 Hz.
    const double hum = 0.22 * std::sin(kTwoPi * p) + 0.16 * std::sin(2.0 * kTwoPi * p) +
                       0.08 * std::sin(3.0 * kTwoPi * p) + 0.12 * std::sin(0.5 * kTwoPi * p);
    out.Add(i, static_cast<float>(hum) * level[idx]);
    // Adding up the rate, rather than multiplying it by time, keeps the hum continuous while the
    // engine speeds up or slows down.
    phase += f / rate;
  }
}
}  // namespace

MixBuffer SoundEffects::Click(int rate) {
  MixBuffer out(rate, FramesOf(kClickSeconds, rate), false);
  Noise noise(7);
  Svf snap(3200.0f, 0.3f, static_cast<float>(rate));
  OnePole soften(7000.0f, static_cast<float>(rate));
  double phase = 0.0, phase2 = 0.0;
  for (int64_t i = 0; i < out.frames(); ++i) {
    const double t = static_cast<double>(i) / rate;
    // A small pitch drop at the start makes it sound struck rather than beeped.
    const double hz = 1050.0 * (1.0 + 0.25 * std::exp(-t / 0.004));
    // Summed per sample because the pitch moves, from 1312.5 Hz down towards 1050 Hz.
    phase += hz / rate;
    phase2 += 2.76 * hz / rate;  // the wooden bar's second mode
    const double attack = std::min(1.0, t / 0.001);
    const double tone =
        std::sin(kTwoPi * phase) * std::exp(-t / 0.014) + 0.3 * std::sin(kTwoPi * phase2) * std::exp(-t / 0.006);
    const double tick = 0.15 * snap.BandPass(noise.Next()) * std::exp(-t / 0.0015);
    out.samples()[static_cast<size_t>(i)] = soften.LowPass(static_cast<float>(attack * tone + tick));
  }
  FadeOutTail(out, 0.01);
  out.Normalise(0.5f);
  return out;
}

MixBuffer SoundEffects::Spray(int rate) {
  MixBuffer out(rate, FramesOf(kSpraySeconds, rate), false);
  const auto r = static_cast<float>(rate);
  Noise noise(2024), wobble(99);
  Svf high(2200.0f, 0.1f, r), low(9500.0f, 0.0f, r), valve(5000.0f, 0.5f, r);
  OnePole flutter(12.0f, r);
  const double releaseAt = kSpraySeconds - 0.18;
  for (int64_t i = 0; i < out.frames(); ++i) {
    const double t = static_cast<double>(i) / rate;
    // Refreshing the filter every 32 samples, 0.73 ms at 44.1 kHz, saves a tangent per sample.
    // Svf::Set changes only coefficients and leaves the filter's memory alone, so the sweep does
    // not restart it.
    if ((i & 31) == 0) {
      // The nozzle's first burst is higher and narrower, then it settles into a wide hiss.
      valve.Set(static_cast<float>(3500.0 + 1500.0 * std::exp(-t / 0.05)), 0.5f, r);
    }
    const float white = noise.Next();
    const float hiss = low.LowPass(high.HighPass(white));
    const float burst = valve.BandPass(white) * static_cast<float>(std::exp(-t / 0.12));
    double env = std::min(1.0, t / 0.025);
    // The exponential alone would still be at 0.027 after the 0.18 s release. The linear factor
    // takes it to zero at the end, which is why no FadeOutTail follows.
    if (t > releaseAt) env *= std::exp(-(t - releaseAt) / 0.05) * (1.0 - (t - releaseAt) / (kSpraySeconds - releaseAt));
    const float shake = 1.0f + 3.0f * flutter.LowPass(wobble.Next());
    out.samples()[static_cast<size_t>(i)] = static_cast<float>(env) * shake * (hiss + 0.5f * burst);
  }
  out.Normalise(0.45f);
  return out;
}

MixBuffer SoundEffects::EngineStart(int rate) {
  const int64_t frames = FramesOf(kEngineStartSeconds, rate);
  MixBuffer out(rate, frames, false);
  const double catchAt = 0.8, flareAt = 0.98;
  std::vector<double> firing(static_cast<size_t>(frames), 0.0);
  std::vector<float> level(static_cast<size_t>(frames), 0.0f);
  for (int64_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / rate;
    if (t < catchAt) continue;
    const auto idx = static_cast<size_t>(i);
    // The two formulas meet at 58 Hz: the ramp climbs there from 15 Hz, and the second starts at
    // 30 + 28 and decays. By 1.4 s it is down to about 31.7 Hz, close to the idle loop that can
    // follow.
    firing[idx] = t < flareAt ? 15.0 + (58.0 - 15.0) * (t - catchAt) / (flareAt - catchAt)
                              : kIdleFiringHz + 28.0 * std::exp(-(t - flareAt) / 0.15);
    level[idx] = static_cast<float>(0.35 + 0.65 * std::min(1.0, (t - catchAt) / 0.1));
  }
  EngineVoice(out, firing, level);

  // The starter: a geared whine that labours on each compression, with a chug per stroke.
  const auto r = static_cast<float>(rate);
  Noise noise(5);
  Svf gear(700.0f, 0.2f, r), chugBody(160.0f, 0.4f, r);
  double whinePhase = 0.0, crankPhase = 0.0;
  for (int64_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / rate;
    // The starter fades in over 30 ms and is gone 0.1 s after the engine catches, at 0.9 s, before
    // the flare peaks.
    const double fade = t < catchAt ? std::min(1.0, t / 0.03) : std::max(0.0, 1.0 - (t - catchAt) / 0.1);
    if (fade <= 0.0) continue;
    const double crankHz = 6.5 + 1.5 * std::min(1.0, t / catchAt);
    crankPhase += crankHz / rate;
    whinePhase += (160.0 + 40.0 * std::min(1.0, t / catchAt)) / rate;
    const double cycle = crankPhase - std::floor(crankPhase);
    // Swings between 0.55 and 1 once per stroke, as the absolute value halves the sine's period.
    const double labour = 0.55 + 0.45 * std::abs(std::sin(std::numbers::pi * crankPhase));
    const double saw = 2.0 * (whinePhase - std::floor(whinePhase)) - 1.0;
    const float whine = gear.LowPass(static_cast<float>(saw));
    // cycle is a fraction of a stroke, and dividing it by crankHz gives seconds. The thud
    // therefore stays at 70 Hz while the cranking speeds up from 6.5 to 8 strokes a second.
    const double chug =
        std::exp(-cycle / 0.03) * (std::sin(kTwoPi * 70.0 * cycle / crankHz) + 1.5 * chugBody.BandPass(noise.Next()));
    out.Add(i, static_cast<float>(fade * (0.3 * labour * whine + 0.5 * chug)));
  }
  OnePole tone(1200.0f, r);
  out.Process([&](float x) { return tone.LowPass(x); });
  FadeOutTail(out, 0.04);
  out.Normalise(0.6f);
  return out;
}

MixBuffer SoundEffects::EngineIdle(int rate) {
  const int64_t frames = FramesOf(kEngineIdleSeconds, rate);
  MixBuffer out(rate, frames, true);
  // One second at 30 Hz gives 30 firings, an even number, so the two burst shapes still alternate
  // across the seam. Keep that product even when changing either constant.
  EngineVoice(out, std::vector<double>(static_cast<size_t>(frames), kIdleFiringHz),
              std::vector<float>(static_cast<size_t>(frames), 1.0f));
  OnePole tone(1100.0f, static_cast<float>(rate));
  out.Process([&](float x) { return tone.LowPass(x); });
  // Removes the constant offset the one-sided thumps build up, and thins the 15 Hz part of the
  // hum.
  OnePole rumble(25.0f, static_cast<float>(rate));
  out.Process([&](float x) { return rumble.HighPass(x); });
  out.Normalise(0.6f);
  return out;
}

namespace {
// The sensor's voice: a sine with a touch of its octave, which cuts through an engine note.
float SensorVoice(double t) {
  // Both partials start at zero and are whole multiples of kSensorHz, so a loop that fits one fits
  // the other.
  return static_cast<float>(std::sin(kTwoPi * SoundEffects::kSensorHz * t) +
                            0.15 * std::sin(2.0 * kTwoPi * SoundEffects::kSensorHz * t));
}
}  // namespace

MixBuffer SoundEffects::SensorBeep(int rate) {
  MixBuffer out(rate, FramesOf(kSensorBeepSeconds, rate), false);
  for (int64_t i = 0; i < out.frames(); ++i) {
    const double t = static_cast<double>(i) / rate;
    // The 3 ms rise avoids a click at the start, as the fade below does at the end.
    const double attack = std::min(1.0, t / 0.003);
    out.samples()[static_cast<size_t>(i)] = static_cast<float>(attack) * SensorVoice(t);
  }
  FadeOutTail(out, 0.015);
  out.Normalise(0.45f);
  return out;
}

MixBuffer SoundEffects::SensorTone(int rate) {
  // 0.25 s holds exactly 500 cycles of 2000 Hz. At 2001 Hz it would hold 500.25, and the loop
  // would jump at every pass.
  MixBuffer out(rate, FramesOf(kSensorToneSeconds, rate), true);
  for (int64_t i = 0; i < out.frames(); ++i)
    out.samples()[static_cast<size_t>(i)] = SensorVoice(static_cast<double>(i) / rate);
  out.Normalise(0.4f);
  return out;
}

}  // namespace engine
