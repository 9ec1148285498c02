/*
 * Circulates samples through a ring buffer as long as the delay, reading each slot before
 * overwriting it.
 */
#include "engine/audio/Echo.h"

#include <algorithm>
#include <cmath>

namespace engine {

// At least one slot, so the modulo in Process never divides by zero.
Echo::Echo(float delaySeconds, float feedback, float sampleRate)
    : line_(static_cast<size_t>(std::max(1L, std::lround(delaySeconds * sampleRate)))),
      feedback_(feedback),
      tone_(3500.0f, sampleRate) {}

float Echo::Process(float x) {
  const float delayed = line_[pos_];
  line_[pos_] = tone_.LowPass(x + feedback_ * delayed);
  pos_ = (pos_ + 1) % line_.size();
  return delayed;
}

}  // namespace engine
