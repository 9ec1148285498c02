/*
 * Derives the filter's smoothing factor from a cutoff held between 1 Hz and 0.49 of the sample
 * rate.
 */
#include "engine/audio/OnePole.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

void OnePole::SetCutoff(float cutoffHz, float sampleRate) {
  const float fc = std::clamp(cutoffHz, 1.0f, sampleRate * 0.49f);
  a_ = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * fc / sampleRate);
}

}  // namespace engine
