#include "engine/backend/openal/OpenALAudioDevice.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <deque>
#include <map>
#include <vector>

#ifndef __EMSCRIPTEN__
#include <AL/efx.h>
#endif

#include "engine/audio/AudioClip.h"
#include "engine/backend/null/NullAudioDevice.h"
#include "engine/backend/openal/AlHandles.h"
#include "engine/core/Assert.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
void Silent(const char*, int, const char*, int, const char*, ...) {}

// Probing for a device on a machine without sound makes OpenAL Soft and ALSA print a dozen
// lines of complaints; the game's own single line says it better. A user's own
// ALSOFT_LOGLEVEL wins. ALSA is reached by name so that no ALSA header is needed.
void QuietProbe() {
#ifdef __EMSCRIPTEN__
  return;  // the browser's audio: no OpenAL Soft, no ALSA
#endif
  setenv("ALSOFT_LOGLEVEL", "0", 0);
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  if (void* alsa = dlopen("libasound.so.2", RTLD_LAZY)) {
    if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&Silent);
  }
}
}  // namespace

// A long clip (music) is not copied into one OpenAL buffer: a voice plays it through a short
// queue of chunks refilled from the clip's samples each frame, so the device holds a second of
// it instead of all of it. Looping wraps the read position: the seam is the clip's own.
constexpr float kStreamAboveSeconds = 5.0f;
constexpr float kChunkSeconds = 0.5f;
// Enough queued to ride out a long frame (a level's first load on a cold shader cache).
constexpr int kChunks = 4;

struct Stream {
  const std::vector<int16_t>* pcm = nullptr;  // the clip's; it lives while a source holds it
  ALenum format = AL_FORMAT_MONO16;
  int channels = 1;
  int rate = 0;
  int64_t frames = 0;
};

struct Voice {
  AlSource source;
  const Stream* stream = nullptr;  // null: a whole buffer (or none) is bound
  bool looping = false;
  bool playing = false;  // asked to play and not run out (a stream may be refilling)
  int64_t next = 0;      // the next frame to queue
  std::vector<AlBuffer> free;
  struct Queued {
    AlBuffer buffer;
    int64_t start, frames;
  };
  std::deque<Queued> queued;
};

struct OpenALAudioDevice::Impl {
  // Declared in teardown order, last first: sources, then buffers, then context and device.
  AlcDevicePtr device;
  AlcContextPtr context;
  std::map<AudioBufferHandle, AlBuffer> buffers;
  std::map<AudioBufferHandle, Stream> streams;
  std::map<VoiceHandle, Voice> sources;
  std::string deviceName;
  AudioBufferHandle nextStream = 0x80000000u;  // stream handles, apart from OpenAL's names

  Voice& V(VoiceHandle voice) {
    auto it = sources.find(voice);
    ENGINE_ASSERT(it != sources.end(), "a voice handle the device issued");
    return it->second;
  }
  const Voice& V(VoiceHandle voice) const { return const_cast<Impl*>(this)->V(voice); }
  ALuint Source(VoiceHandle voice) const { return V(voice).source.id(); }

  // Takes every chunk off the source (it must be stopped), ready to queue afresh.
  static void Unqueue(Voice& v) {
    alSourcei(v.source.id(), AL_BUFFER, 0);
    for (auto& q : v.queued) v.free.push_back(std::move(q.buffer));
    v.queued.clear();
  }
  // Queues chunks from v.next until the queue is full or a one-shot clip ran out.
  static void Fill(Voice& v) {
    const Stream& s = *v.stream;
    const auto chunk = std::max<int64_t>(1, static_cast<int64_t>(kChunkSeconds * static_cast<float>(s.rate)));
    while (static_cast<int>(v.queued.size()) < kChunks) {
      if (v.next >= s.frames) {
        if (!v.looping || s.frames == 0) return;
        v.next = 0;
      }
      const int64_t n = std::min(chunk, s.frames - v.next);  // a chunk never spans the seam
      if (v.free.empty()) v.free.emplace_back();
      AlBuffer buffer = std::move(v.free.back());
      v.free.pop_back();
      const int16_t* from = s.pcm->data() + v.next * s.channels;
      alBufferData(buffer.id(), s.format, from, static_cast<ALsizei>(n * s.channels * sizeof(int16_t)), s.rate);
      const ALuint id = buffer.id();
      alSourceQueueBuffers(v.source.id(), 1, &id);
      v.queued.push_back({std::move(buffer), v.next, n});
      v.next += n;
    }
  }
  // Restarts a stream at `frame`, playing if it was.
  static void Restart(Voice& v, int64_t frame) {
    alSourceStop(v.source.id());
    Unqueue(v);
    v.next = std::clamp<int64_t>(frame, 0, v.stream->frames);
    Fill(v);
    if (v.playing) {
      if (v.queued.empty()) {
        v.playing = false;
      } else {
        alSourcePlay(v.source.id());
      }
    }
  }
  static void Refill(Voice& v) {
    const ALuint source = v.source.id();
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0 && !v.queued.empty(); --processed) {
      ALuint id = v.queued.front().buffer.id();
      alSourceUnqueueBuffers(source, 1, &id);
      v.free.push_back(std::move(v.queued.front().buffer));
      v.queued.pop_front();
    }
    Fill(v);
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) return;
    if (v.queued.empty()) {
      v.playing = false;  // a one-shot stream played to its end
    } else if (state != AL_PAUSED) {
      alSourcePlay(source);  // ran dry during a long frame: carry on from where it is
    }
  }
};

std::unique_ptr<OpenALAudioDevice> OpenALAudioDevice::Open(const char* deviceName) {
  QuietProbe();
  auto impl = std::make_unique<Impl>();
  impl->device.reset(alcOpenDevice(deviceName));
  if (!impl->device) return nullptr;
    // The game uses no effect sends: without the two default ones each voice mixes less and the
    // context takes about 0.75 MB less.
#ifdef __EMSCRIPTEN__
  // The browser's OpenAL has no effect extension to turn off.
  const ALCint* attributes = nullptr;
#else
  const ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
#endif
  impl->context.reset(alcCreateContext(impl->device.get(), attributes));
  if (!impl->context || !alcMakeContextCurrent(impl->context.get())) return nullptr;
  const ALCchar* name = alcGetString(impl->device.get(), ALC_DEVICE_SPECIFIER);
  impl->deviceName = name ? name : "OpenAL";
  alListenerf(AL_GAIN, 1.0f);
  return std::unique_ptr<OpenALAudioDevice>(new OpenALAudioDevice(std::move(impl)));
}

std::unique_ptr<AudioDevice> OpenALAudioDevice::OpenOrSilent(const char* deviceName) {
  if (auto device = Open(deviceName)) return device;
  log::Warning("audio", "no sound device: running silent");
  return std::make_unique<NullAudioDevice>();
}

OpenALAudioDevice::OpenALAudioDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

OpenALAudioDevice::~OpenALAudioDevice() {
  // Buffers cannot be deleted while a source holds them: sources go first.
  impl_->sources.clear();
  impl_->buffers.clear();
}

std::string OpenALAudioDevice::name() const { return "OpenAL: " + impl_->deviceName; }

AudioBufferHandle OpenALAudioDevice::CreateBuffer(AudioClip& clip) {
  const std::vector<int16_t>& pcm = clip.data();
  const ALenum format = clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  if (clip.length() > kStreamAboveSeconds) {
    const AudioBufferHandle handle = impl_->nextStream++;
    impl_->streams[handle] = {&pcm, format, clip.channels(), clip.frequency(), clip.samples()};
    return handle;
  }
  AlBuffer buffer;
  if (!buffer) return 0;
  alBufferData(buffer.id(), format, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip.frequency());
  if (alGetError() != AL_NO_ERROR) return 0;
  const AudioBufferHandle handle = buffer.id();
  impl_->buffers.emplace(handle, std::move(buffer));
  return handle;
}

void OpenALAudioDevice::DestroyBuffer(AudioBufferHandle buffer) {
  auto stream = impl_->streams.find(buffer);
  if (stream == impl_->streams.end()) {
    impl_->buffers.erase(buffer);
    return;
  }
  for (auto& [handle, v] : impl_->sources) {
    (void)handle;
    if (v.stream != &stream->second) continue;
    alSourceStop(v.source.id());
    Impl::Unqueue(v);
    v.stream = nullptr;
    v.playing = false;
  }
  impl_->streams.erase(stream);
}

VoiceHandle OpenALAudioDevice::CreateVoice() {
  AlSource source;
  if (!source) return 0;
  // Plain, unpositioned playback: no distance fading, no panning.
  alSourcei(source.id(), AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source.id(), AL_POSITION, 0.0f, 0.0f, 0.0f);
  alSourcef(source.id(), AL_ROLLOFF_FACTOR, 0.0f);
  const VoiceHandle handle = source.id();
  impl_->sources[handle].source = std::move(source);
  return handle;
}

void OpenALAudioDevice::DestroyVoice(VoiceHandle voice) {
  auto it = impl_->sources.find(voice);
  if (it == impl_->sources.end()) return;
  // Its queued chunks must leave the source before either is deleted.
  alSourceStop(it->second.source.id());
  Impl::Unqueue(it->second);
  impl_->sources.erase(it);
}

void OpenALAudioDevice::SetBuffer(VoiceHandle voice, AudioBufferHandle buffer) {
  Voice& v = impl_->V(voice);
  alSourceStop(v.source.id());
  Impl::Unqueue(v);
  v.playing = false;
  v.next = 0;
  auto stream = impl_->streams.find(buffer);
  v.stream = stream == impl_->streams.end() ? nullptr : &stream->second;
  // A queue must not loop on OpenAL's side: the refill wraps it.
  alSourcei(v.source.id(), AL_LOOPING, !v.stream && v.looping ? AL_TRUE : AL_FALSE);
  if (!v.stream) alSourcei(v.source.id(), AL_BUFFER, static_cast<ALint>(buffer));
}

void OpenALAudioDevice::Play(VoiceHandle voice) {
  Voice& v = impl_->V(voice);
  if (v.stream) {
    v.playing = true;
    Impl::Restart(v, 0);
    return;
  }
  alSourceRewind(v.source.id());
  alSourcePlay(v.source.id());
}

void OpenALAudioDevice::Stop(VoiceHandle voice) {
  Voice& v = impl_->V(voice);
  alSourceStop(v.source.id());
  alSourceRewind(v.source.id());
  if (v.stream) {
    v.playing = false;
    Impl::Unqueue(v);
    v.next = 0;
  }
}

void OpenALAudioDevice::SetLooping(VoiceHandle voice, bool loop) {
  Voice& v = impl_->V(voice);
  v.looping = loop;
  if (!v.stream) {
    alSourcei(v.source.id(), AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  } else if (v.playing) {
    Impl::Fill(v);  // a one-shot that had queued its last chunk goes on round
  }
}

void OpenALAudioDevice::SetGain(VoiceHandle voice, float gain) {
  alSourcef(impl_->Source(voice), AL_GAIN, std::max(0.0f, gain));
}

void OpenALAudioDevice::SetPitch(VoiceHandle voice, float pitch) {
  alSourcef(impl_->Source(voice), AL_PITCH, std::clamp(pitch, 0.01f, 8.0f));
}

void OpenALAudioDevice::SetOffset(VoiceHandle voice, float seconds) {
  Voice& v = impl_->V(voice);
  if (!v.stream) {
    alSourcef(v.source.id(), AL_SEC_OFFSET, std::max(0.0f, seconds));
    return;
  }
  auto frame = static_cast<int64_t>(std::max(0.0f, seconds) * static_cast<float>(v.stream->rate));
  if (v.stream->frames > 0 && v.looping) frame %= v.stream->frames;
  Impl::Restart(v, frame);
}

bool OpenALAudioDevice::IsPlaying(VoiceHandle voice) const {
  const Voice& v = impl_->V(voice);
  if (v.stream) return v.playing;
  ALint state = AL_STOPPED;
  alGetSourcei(v.source.id(), AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

float OpenALAudioDevice::Offset(VoiceHandle voice) const {
  const Voice& v = impl_->V(voice);
  if (!v.stream) {
    ALfloat seconds = 0.0f;
    alGetSourcef(v.source.id(), AL_SEC_OFFSET, &seconds);
    return seconds;
  }
  if (!v.playing || v.queued.empty()) return 0.0f;
  // The source counts from the first chunk still queued; chunks need not be consecutive
  // (the loop's seam lies between two).
  ALint sample = 0;
  alGetSourcei(v.source.id(), AL_SAMPLE_OFFSET, &sample);
  int64_t frame = v.queued.front().start;
  for (const Voice::Queued& q : v.queued) {
    frame = q.start + sample;
    if (sample < q.frames) break;
    sample -= static_cast<ALint>(q.frames);
  }
  return static_cast<float>(std::min(frame, v.stream->frames)) / static_cast<float>(v.stream->rate);
}

void OpenALAudioDevice::Advance(float seconds) {
  (void)seconds;  // OpenAL keeps its own time: this is the refill of the streams
  for (auto& [handle, v] : impl_->sources) {
    (void)handle;
    if (v.stream && v.playing) Impl::Refill(v);
  }
}

void OpenALAudioDevice::SetListenerGain(float gain) { alListenerf(AL_GAIN, std::max(0.0f, gain)); }

float OpenALAudioDevice::ListenerGain() const {
  ALfloat gain = 1.0f;
  alGetListenerf(AL_GAIN, &gain);
  return gain;
}

}  // namespace engine
