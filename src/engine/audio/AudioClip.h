#pragma once
// AudioClip: 16-bit PCM sound data in memory (mono or stereo), shared by every source that
// plays it.
//
// - Make one from samples you already have: AudioClip::FromSamples / AudioClip::FromFloat.
// - Or make a deferred clip: its name, format and length are known at once, its samples are
//   produced by a generator the first time someone needs them (Load), or in the background
//   (LoadAsync, then poll IsReady). Building a scene never waits for a sound to be made.
// - Clips are immutable once loaded and safe to share across threads.
#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  using Generator = std::function<std::vector<int16_t>()>;

  // Interleaved samples; samples.size() must be a multiple of channels.
  static std::shared_ptr<AudioClip> FromSamples(std::string name, int channels, int sampleRate,
                                                std::vector<int16_t> samples);
  // Floats in [-1, 1] (anything outside is clamped), interleaved.
  static std::shared_ptr<AudioClip> FromFloat(std::string name, int channels, int sampleRate,
                                              const std::vector<float>& samples);
  // `frames` samples per channel will come from `generator`, which must return exactly
  // frames * channels samples. It runs once, on whichever thread loads the clip first.
  static std::shared_ptr<AudioClip> Deferred(std::string name, int channels, int sampleRate, int64_t frames,
                                             Generator generator);

  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frequency() const { return sampleRate_; }
  int64_t samples() const { return frames_; }  // per channel, as the sound engines count them
  float length() const { return static_cast<float>(frames_) / static_cast<float>(sampleRate_); }

  // Generates the samples now on this thread (or waits for the background job).
  void Load();
  // Starts generating on a background thread, unless already loaded or loading. Never waits.
  // The thread runs at a lower priority (kBackgroundNice) than the frames.
  void LoadAsync();
  static constexpr int kBackgroundNice = 5;
  // Non-blocking: true once the samples can be read without waiting.
  bool IsReady();
  // Wall-clock seconds the generator took (0 for clips made from samples, or not yet loaded).
  double generationSeconds() const { return generationSeconds_.load(); }

  // The interleaved samples; loads the clip first if needed.
  const std::vector<int16_t>& data();

 private:
  AudioClip(std::string name, int channels, int sampleRate, int64_t frames);
  std::vector<int16_t> RunGenerator();

  std::string name_;
  int channels_;
  int sampleRate_;
  int64_t frames_;

  std::mutex mutex_;
  Generator generator_;
  std::vector<int16_t> data_;
  std::atomic<bool> ready_{false};
  std::atomic<double> generationSeconds_{0.0};
  // Last, so it is destroyed first: its destructor waits for a running job, which still
  // uses the members above.
  std::future<std::vector<int16_t>> job_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine
