/*
 * Filters one sample at a time into low, band and high outputs. Set derives the coefficients, and
 * Process carries ic1_ and ic2_ between samples.
 */
#include "engine/audio/Svf.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

void Svf::Set(float cutoffHz, float resonance, float sampleRate) {
  // The tangent below grows without bound towards half the sample rate, so the cutoff stops at
  // 0.45 of it.
  const float fc = std::clamp(cutoffHz, 10.0f, sampleRate * 0.45f);
  const float g = std::tan(std::numbers::pi_v<float> * fc / sampleRate);
  k_ = 1.414f * (1.0f - std::clamp(resonance, 0.0f, 0.97f));
  a1_ = 1.0f / (1.0f + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

Svf::Out Svf::Process(float x) {
  const float v3 = x - ic2_;
  const float v1 = a1_ * ic1_ + a2_ * v3;
  const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  ic1_ = 2.0f * v1 - ic1_;
  ic2_ = 2.0f * v2 - ic2_;
  return {v2, v1, x - k_ * v1 - v2};
}

}  // namespace engine
