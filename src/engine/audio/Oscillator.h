#pragma once
// Oscillator: one periodic waveform with its own phase. Saw and square use polyBLEP
// corrections so high notes do not alias into a harsh buzz.
namespace engine {

enum class Waveform { Sine, Triangle, Saw, Square };

// sin(2 pi * cycles) from a table: plenty accurate for sound, several times faster than std::sin.
float FastSine(double cycles);

class Oscillator {
 public:
  explicit Oscillator(Waveform wave = Waveform::Sine, double startPhase = 0.0) : wave_(wave), phase_(startPhase) {}

  // Returns the current sample and advances by one sample at `hz`. `phaseOffset` (in cycles)
  // shifts the read position without changing the phase: phase modulation for FM tones.
  float Next(double hz, double sampleRate, double phaseOffset = 0.0);
  double phase() const { return phase_; }

 private:
  Waveform wave_;
  double phase_;
};

}  // namespace engine
