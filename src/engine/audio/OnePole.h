#pragma once
// OnePole: a gentle 6 dB/octave low-pass (and its high-pass, the input minus the low-pass).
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

}  // namespace engine
