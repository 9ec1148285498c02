#include "engine/audio/AudioClip.h"
#include "engine/core/BackgroundTask.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/core/Assert.h"

namespace engine {

AudioClip::AudioClip(std::string name, int channels, int sampleRate, int64_t frames)
    : name_(std::move(name)), channels_(channels), sampleRate_(sampleRate), frames_(frames) {
  ENGINE_REQUIRE(channels == 1 || channels == 2, "a clip is mono (1) or stereo (2)");
  ENGINE_REQUIRE(sampleRate > 0 && frames >= 0, "give a sample rate above 0 and a length of 0 frames or more");
}

AudioClip::~AudioClip() = default;

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int channels, int sampleRate,
                                                  std::vector<int16_t> samples) {
  ENGINE_REQUIRE(channels > 0 && samples.size() % static_cast<size_t>(channels) == 0,
                 "interleaved samples come in whole frames: a multiple of the channel count");
  const auto frames = static_cast<int64_t>(samples.size() / static_cast<size_t>(channels));
  std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), channels, sampleRate, frames));
  clip->data_ = std::move(samples);
  clip->ready_ = true;
  return clip;
}

static int16_t ToPcm16(float v) {
  const float clamped = std::clamp(v, -1.0f, 1.0f);
  return static_cast<int16_t>(std::lround(clamped * 32767.0f));
}

std::shared_ptr<AudioClip> AudioClip::FromFloat(std::string name, int channels, int sampleRate,
                                                const std::vector<float>& samples) {
  std::vector<int16_t> pcm(samples.size());
  std::transform(samples.begin(), samples.end(), pcm.begin(), ToPcm16);
  return FromSamples(std::move(name), channels, sampleRate, std::move(pcm));
}

std::shared_ptr<AudioClip> AudioClip::Deferred(std::string name, int channels, int sampleRate, int64_t frames,
                                               Generator generator) {
  std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), channels, sampleRate, frames));
  clip->generator_ = std::move(generator);
  return clip;
}

std::vector<int16_t> AudioClip::RunGenerator() {
  const auto begin = std::chrono::steady_clock::now();
  std::vector<int16_t> out = generator_();
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begin;
  generationSeconds_ = took.count();
  // A generator that disagrees with its declared length is its writer's mistake, not the data's.
  ENGINE_REQUIRE(out.size() == static_cast<size_t>(frames_ * channels_),
                 "clip '" + name_ +
                     "': its generator returned the wrong number of samples; make it render "
                     "the frames x channels it declared");
  return out;
}

void AudioClip::Load() {
  if (ready_) return;
  std::lock_guard lock(mutex_);
  if (ready_) return;
  data_ = job_.valid() ? job_.get() : RunGenerator();
  generator_ = nullptr;
  ready_ = true;
}

namespace {
// Background renders give way to the frames on a machine with few cores; the threads a render
// starts inherit it. Only this thread's priority changes.
void YieldToFrames() {
#ifdef __linux__
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), AudioClip::kBackgroundNice);
#endif
}
}  // namespace

void AudioClip::LoadAsync() {
  if (ready_) return;
  // Busy means another thread is rendering it right now: nothing to start, and no waiting.
  std::unique_lock lock(mutex_, std::try_to_lock);
  if (!lock.owns_lock() || ready_ || job_.valid()) return;
  job_ = engine::RunInBackground([this] {
    YieldToFrames();
    std::vector<int16_t> samples = RunGenerator();
#ifdef __GLIBC__
    // A track's render needs several times its own size in scratch buffers; freed, they would
    // stay resident in the worker's heap for the rest of the run.
    malloc_trim(0);
#endif
    return samples;
  });
}

bool AudioClip::IsReady() {
  if (ready_) return true;
  std::unique_lock lock(mutex_, std::try_to_lock);
  if (!lock.owns_lock() || !job_.valid()) return false;
  if (job_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
  data_ = job_.get();
  generator_ = nullptr;
  ready_ = true;
  return true;
}

const std::vector<int16_t>& AudioClip::data() {
  Load();
  return data_;
}

}  // namespace engine
