#pragma once
// Svf: a state-variable filter (Simper's trapezoidal form), stable under fast cutoff changes;
// gives low-, band- and high-pass at once. Resonance 0 is a plain Butterworth-like slope;
// towards 1 it rings.
namespace engine {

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
