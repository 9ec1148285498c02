#pragma once
// MixBuffer: a mono float buffer that sounds are rendered and mixed into.
//
// - A looping buffer (wrap = true) is circular: whatever runs past the end (a note's release,
//   a drum's tail) lands at the start, exactly as it would be heard when the loop repeats.
//   Effects with memory (Limit, Process) run around the loop twice and keep the second pass,
//   so their state at the loop point matches too: the loop is seamless by construction.
// - A one-shot buffer (wrap = false) drops whatever runs past the end.
// - Finish with Limit + Normalise, then ToClip: nothing can clip.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class MixBuffer {
 public:
  MixBuffer(int sampleRate, int64_t frames, bool wrap);

  int sampleRate() const { return sampleRate_; }
  int64_t frames() const { return static_cast<int64_t>(samples_.size()); }
  bool wraps() const { return wrap_; }
  double seconds() const { return static_cast<double>(samples_.size()) / sampleRate_; }
  std::vector<float>& samples() { return samples_; }
  const std::vector<float>& samples() const { return samples_; }

  int64_t FrameAt(double seconds) const;
  // Adds `value` at frame `index` (wrapped or dropped past the end).
  void Add(int64_t index, float value) {
    if (index >= 0 && index < frames()) {
      samples_[static_cast<size_t>(index)] += value;
    } else if (wrap_ && !samples_.empty()) {
      const int64_t n = frames();
      samples_[static_cast<size_t>(((index % n) + n) % n)] += value;
    }
  }
  void Mix(const MixBuffer& other, float gain);
  void Scale(float gain);

  // Runs `effect` over every sample in order (twice round for a looping buffer).
  void Process(const std::function<float(float)>& effect);
  // Gentle peak limiter: gain rides down quickly above `threshold`, back up slowly.
  void Limit(float threshold, float attackSeconds = 0.004f, float releaseSeconds = 0.25f);
  // Scales so the loudest sample is `peak` (silence stays silence).
  void Normalise(float peak);

  float Peak() const;
  float Rms() const;

  std::vector<int16_t> ToPcm() const;
  std::shared_ptr<AudioClip> ToClip(std::string name) const;

 private:
  int sampleRate_;
  bool wrap_;
  std::vector<float> samples_;
};

}  // namespace engine
