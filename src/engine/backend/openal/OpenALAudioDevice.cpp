#include "engine/backend/openal/OpenALAudioDevice.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>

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

struct OpenALAudioDevice::Impl {
  // Declared in teardown order, last first: sources, then buffers, then context and device.
  AlcDevicePtr device;
  AlcContextPtr context;
  std::map<AudioBufferHandle, AlBuffer> buffers;
  std::map<VoiceHandle, AlSource> sources;
  std::string deviceName;

  ALuint Source(VoiceHandle voice) const {
    auto it = sources.find(voice);
    ENGINE_ASSERT(it != sources.end(), "a voice handle the device issued");
    return it->second.id();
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
  AlBuffer buffer;
  if (!buffer) return 0;
  const ALenum format = clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  alBufferData(buffer.id(), format, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip.frequency());
  if (alGetError() != AL_NO_ERROR) return 0;
  const AudioBufferHandle handle = buffer.id();
  impl_->buffers.emplace(handle, std::move(buffer));
  return handle;
}

void OpenALAudioDevice::DestroyBuffer(AudioBufferHandle buffer) { impl_->buffers.erase(buffer); }

VoiceHandle OpenALAudioDevice::CreateVoice() {
  AlSource source;
  if (!source) return 0;
  // Plain, unpositioned playback: no distance fading, no panning.
  alSourcei(source.id(), AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source.id(), AL_POSITION, 0.0f, 0.0f, 0.0f);
  alSourcef(source.id(), AL_ROLLOFF_FACTOR, 0.0f);
  const VoiceHandle handle = source.id();
  impl_->sources.emplace(handle, std::move(source));
  return handle;
}

void OpenALAudioDevice::DestroyVoice(VoiceHandle voice) { impl_->sources.erase(voice); }

void OpenALAudioDevice::SetBuffer(VoiceHandle voice, AudioBufferHandle buffer) {
  const ALuint source = impl_->Source(voice);
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
}

void OpenALAudioDevice::Play(VoiceHandle voice) {
  const ALuint source = impl_->Source(voice);
  alSourceRewind(source);
  alSourcePlay(source);
}

void OpenALAudioDevice::Stop(VoiceHandle voice) {
  const ALuint source = impl_->Source(voice);
  alSourceStop(source);
  alSourceRewind(source);
}

void OpenALAudioDevice::SetLooping(VoiceHandle voice, bool loop) {
  alSourcei(impl_->Source(voice), AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenALAudioDevice::SetGain(VoiceHandle voice, float gain) {
  alSourcef(impl_->Source(voice), AL_GAIN, std::max(0.0f, gain));
}

void OpenALAudioDevice::SetPitch(VoiceHandle voice, float pitch) {
  alSourcef(impl_->Source(voice), AL_PITCH, std::clamp(pitch, 0.01f, 8.0f));
}

void OpenALAudioDevice::SetOffset(VoiceHandle voice, float seconds) {
  alSourcef(impl_->Source(voice), AL_SEC_OFFSET, std::max(0.0f, seconds));
}

bool OpenALAudioDevice::IsPlaying(VoiceHandle voice) const {
  ALint state = AL_STOPPED;
  alGetSourcei(impl_->Source(voice), AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

float OpenALAudioDevice::Offset(VoiceHandle voice) const {
  ALfloat seconds = 0.0f;
  alGetSourcef(impl_->Source(voice), AL_SEC_OFFSET, &seconds);
  return seconds;
}

void OpenALAudioDevice::SetListenerGain(float gain) { alListenerf(AL_GAIN, std::max(0.0f, gain)); }

float OpenALAudioDevice::ListenerGain() const {
  ALfloat gain = 1.0f;
  alGetListenerf(AL_GAIN, &gain);
  return gain;
}

}  // namespace engine
