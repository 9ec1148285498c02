#pragma once
// OpenALAudioDevice: plays voices through OpenAL Soft. This header keeps the AL headers out
// of its includers.
//
// - Open() returns nullptr when no device (or no context) can be had.
// - OpenOrSilent() is what start-up calls: the speakers if there are any, otherwise one line
//   "no sound device: running silent" on the log (channel audio) and a NullAudioDevice, so the
//   game runs on.
// - One instance at a time: it makes its context the current one.
// - Clips longer than a few seconds (the music) are streamed: a voice queues half-second chunks
//   of the clip's samples and Advance(), called once a frame, refills them. The clip must
//   outlive its buffer (the engine's Audio service destroys a buffer once its clip is gone).
#include <iosfwd>
#include <memory>

#include "engine/audio/AudioDevice.h"

namespace engine {

class OpenALAudioDevice : public AudioDevice {
 public:
  // `deviceName` nullptr opens the default device.
  static std::unique_ptr<OpenALAudioDevice> Open(const char* deviceName = nullptr);
  static std::unique_ptr<AudioDevice> OpenOrSilent(const char* deviceName = nullptr);
  ~OpenALAudioDevice() override;

  std::string name() const override;
  AudioBufferHandle CreateBuffer(AudioClip& clip) override;
  void DestroyBuffer(AudioBufferHandle buffer) override;
  VoiceHandle CreateVoice() override;
  void DestroyVoice(VoiceHandle voice) override;
  void SetBuffer(VoiceHandle voice, AudioBufferHandle buffer) override;
  void Play(VoiceHandle voice) override;
  void Stop(VoiceHandle voice) override;
  void SetLooping(VoiceHandle voice, bool loop) override;
  void SetGain(VoiceHandle voice, float gain) override;
  void SetPitch(VoiceHandle voice, float pitch) override;
  void SetOffset(VoiceHandle voice, float seconds) override;
  bool IsPlaying(VoiceHandle voice) const override;
  float Offset(VoiceHandle voice) const override;
  void SetListenerGain(float gain) override;
  float ListenerGain() const override;
  void Advance(float seconds) override;

 private:
  struct Impl;
  explicit OpenALAudioDevice(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
