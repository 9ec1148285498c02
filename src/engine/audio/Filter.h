#pragma once
// Filters for shaping tones and noise.
// - OnePole: gentle 6 dB/octave low-pass (or high-pass as input minus low-pass).
// - Svf: a state-variable filter (Simper's trapezoidal form), stable under fast cutoff
//   changes; gives low-, band- and high-pass at once; resonance 0..~0.95.
namespace engine {

class OnePole {
 public:
  OnePole() = default;
  OnePole(float cutoffHz, float sampleRate) { SetCutoff(cutoffHz, sampleRate); }
  void SetCutoff(float cutoffHz, float sampleRate);
  float LowPass(float x) { return state_ += a_ * (x - state_); }
  float HighPass(float x) { return x - LowPass(x); }

 private:
  float a_ = 1.0f;
  float state_ = 0.0f;
};

class Svf {
 public:
  struct Out {
    float low, band, high;
  };
  Svf() = default;
  Svf(float cutoffHz, float resonance, float sampleRate) { Set(cutoffHz, resonance, sampleRate); }
  void Set(float cutoffHz, float resonance, float sampleRate);
  Out Process(float x);
  float LowPass(float x) { return Process(x).low; }
  float BandPass(float x) { return Process(x).band; }
  float HighPass(float x) { return Process(x).high; }

 private:
  float k_ = 1.414f, a1_ = 1.0f, a2_ = 0.0f, a3_ = 0.0f;
  float ic1_ = 0.0f, ic2_ = 0.0f;
};

}  // namespace engine
