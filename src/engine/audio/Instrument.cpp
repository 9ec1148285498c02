#include "engine/audio/Instrument.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/Svf.h"

namespace engine {

void RenderNote(MixBuffer& out, const Instrument& ins, double start, double gate, float hz, float velocity) {
  const double rate = out.sampleRate();
  const auto g = static_cast<float>(gate);
  const int64_t first = out.FrameAt(start);
  const auto count = static_cast<int64_t>(std::ceil(ins.amp.Length(g) * rate));
  const double hz2 = hz * std::pow(2.0, ins.octave2 + ins.detuneCents / 1200.0);
  const float tracked = ins.cutoff * (1.0f + ins.keyTrack * (hz / 261.6f - 1.0f));

  // The second oscillator starts a third of a cycle late so a detuned pair does not begin
  // in phase (that makes a thump at note-on).
  Oscillator osc1(ins.wave), osc2(ins.wave2, 0.33), modulator(Waveform::Sine);
  Svf filter;
  const bool filtered = tracked < 15000.0f || ins.cutoffEnv > 0.0f;
  // Envelopes, vibrato and filter cutoff are exact every 8 samples and straight (or held)
  // between: far cheaper, and inaudible at these rates.
  constexpr int kBlock = 8;
  const double fmFall = ins.fmRatio > 0.0f ? std::exp(-1.0 / (ins.fmDecay * rate)) : 1.0;
  double fmIndex = ins.fmIndex;
  float ampFrom = 0.0f, ampStep = 0.0f;
  double bend = 1.0;
  const float level = ins.gain * velocity;
  for (int64_t i = 0; i < count; ++i) {
    const int phase = static_cast<int>(i % kBlock);
    if (phase == 0) {
      const auto t = static_cast<float>(static_cast<double>(i) / rate);
      ampFrom = ins.amp.Level(t, g);
      ampStep = (ins.amp.Level(static_cast<float>(static_cast<double>(i + kBlock) / rate), g) - ampFrom) / kBlock;
      if (filtered && (i & 15) == 0) {
        filter.Set(tracked + ins.cutoffEnv * ins.filterEnv.Level(t, g), ins.resonance, static_cast<float>(rate));
      }
      if (ins.vibratoCents > 0.0f && t > ins.vibratoDelay) {
        const float fadeIn = std::min(1.0f, (t - ins.vibratoDelay) / 0.3f);
        const double cents = fadeIn * ins.vibratoCents * FastSine(ins.vibratoHz * t);
        bend = std::exp2(cents / 1200.0);
      }
    }
    double pm = 0.0;
    if (ins.fmRatio > 0.0f) {
      pm = fmIndex * modulator.Next(hz * ins.fmRatio * bend, rate);
      fmIndex *= fmFall;
    }
    float v = osc1.Next(hz * bend, rate, pm);
    if (ins.mix2 > 0.0f) v += ins.mix2 * osc2.Next(hz2 * bend, rate);
    if (filtered) v = filter.LowPass(v);
    out.Add(first + i, v * (ampFrom + ampStep * static_cast<float>(phase)) * level);
  }
}

}  // namespace engine
