/*
 * Holds the samples that sounds are added to, and the finishing steps that turn them into a clip.
 * Limit is a gain follower run through Process, so it gets the extra lap on looping buffers.
 * Normalise then measures the peak and rescales, and ToClip converts by way of ToPcm.
 */
#include "engine/audio/MixBuffer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Assert.h"

namespace engine {

// A negative frame count gives an empty buffer.
MixBuffer::MixBuffer(int sampleRate, int64_t frames, bool wrap)
    : sampleRate_(sampleRate), wrap_(wrap), samples_(static_cast<size_t>(std::max<int64_t>(frames, 0))) {
  ENGINE_REQUIRE(sampleRate > 0, "a mix buffer needs a sample rate above 0");
}

// Rounds to the nearest frame. A negative time gives a negative index, which Add wraps or drops.
int64_t MixBuffer::FrameAt(double seconds) const { return static_cast<int64_t>(std::llround(seconds * sampleRate_)); }

void MixBuffer::Mix(const MixBuffer& other, float gain) {
  ENGINE_REQUIRE(other.frames() == frames(), "mix buffers of the same length only: render both for the same duration");
  for (size_t i = 0; i < samples_.size(); ++i) samples_[i] += gain * other.samples_[i];
}

void MixBuffer::Scale(float gain) {
  for (float& s : samples_) s *= gain;
}

void MixBuffer::Process(const std::function<float(float)>& effect) {
  if (wrap_) {
    // Warm-up lap: brings the effect's state to where the previous repeat would leave it.
    for (float s : samples_) (void)effect(s);
  }
  for (float& s : samples_) s = effect(s);
}

void MixBuffer::Limit(float threshold, float attackSeconds, float releaseSeconds) {
  // Smoothing factors per sample: after attackSeconds the gain has covered about 63% of the way to
  // its goal.
  const float attack = 1.0f - std::exp(-1.0f / (attackSeconds * sampleRate_));
  const float release = 1.0f - std::exp(-1.0f / (releaseSeconds * sampleRate_));
  float gain = 1.0f;
  auto step = [&](float x) {
    const float level = std::abs(x);
    // With threshold 0.8, a level of 1.6 wants gain 0.5. The gain glides there, so a sudden peak
    // can still pass above the threshold.
    const float wanted = level > threshold ? threshold / level : 1.0f;
    gain += (wanted < gain ? attack : release) * (wanted - gain);
    return x * gain;
  };
  // The lambda holds gain by reference, so the warm-up lap's final gain carries into the lap that
  // is kept.
  Process(step);
}

void MixBuffer::Normalise(float peak) {
  const float p = Peak();
  if (p > 0.0f) Scale(peak / p);
}

float MixBuffer::Peak() const {
  float p = 0.0f;
  for (float s : samples_) p = std::max(p, std::abs(s));
  return p;
}

float MixBuffer::Rms() const {
  if (samples_.empty()) return 0.0f;
  double sum = 0.0;
  for (float s : samples_) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(samples_.size())));
}

std::vector<int16_t> MixBuffer::ToPcm() const {
  std::vector<int16_t> pcm(samples_.size());
  for (size_t i = 0; i < samples_.size(); ++i) {
    // Clamping first keeps the result within int16_t: 1 becomes 32767, -1 becomes -32767.
    pcm[i] = static_cast<int16_t>(std::lround(std::clamp(samples_[i], -1.0f, 1.0f) * 32767.0f));
  }
  return pcm;
}

std::shared_ptr<AudioClip> MixBuffer::ToClip(std::string name) const {
  return AudioClip::FromSamples(std::move(name), 1, sampleRate_, ToPcm());
}

}  // namespace engine
