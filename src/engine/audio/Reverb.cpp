/*
 * Sends a fifth of the input through four parallel feedback combs, sums them and passes the sum
 * through two all-passes in series; the lines keep their contents between calls, so samples must
 * arrive in order.
 */
#include "engine/audio/Reverb.h"

#include <algorithm>

namespace engine {

Reverb::Reverb(float sampleRate, float size, float damping)
    : feedback_(0.7f + 0.28f * std::clamp(size, 0.0f, 1.0f)), damping_(std::clamp(damping, 0.0f, 1.0f)) {
  // Mutually prime lengths (in 44.1 kHz samples), scaled to our rate, so the echoes never line up.
  constexpr std::array<int, 4> kComb{1116, 1277, 1422, 1557};
  constexpr std::array<int, 2> kAllPass{556, 341};
  const float scale = sampleRate / 44100.0f;
  for (size_t i = 0; i < combs_.size(); ++i) {
    // At least one sample long, because Process takes the position modulo the length.
    combs_[i].line.assign(static_cast<size_t>(std::max(1.0f, kComb[i] * scale)), 0.0f);
  }
  for (size_t i = 0; i < allPasses_.size(); ++i) {
    allPasses_[i].line.assign(static_cast<size_t>(std::max(1.0f, kAllPass[i] * scale)), 0.0f);
  }
}

float Reverb::Process(float x) {
  const float in = x * 0.2f;
  float sum = 0.0f;
  for (Comb& c : combs_) {
    const float out = c.line[c.pos];
    // Low-passes the echo before it is fed back, so highs fade faster; feedback_ is at most 0.98,
    // which lets the tail die away.
    c.store = out * (1.0f - damping_) + c.store * damping_;
    c.line[c.pos] = in + c.store * feedback_;
    c.pos = (c.pos + 1) % c.line.size();
    sum += out;
  }
  for (AllPass& a : allPasses_) {
    const float buffered = a.line[a.pos];
    a.line[a.pos] = sum + buffered * 0.5f;
    a.pos = (a.pos + 1) % a.line.size();
    sum = buffered - sum;
  }
  return sum;
}

}  // namespace engine
