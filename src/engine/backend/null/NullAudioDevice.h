#pragma once
// NullAudioDevice: an AudioDevice that makes no sound but keeps every voice's state and moves
// play positions on as Advance() reports time passing, so tests can check what would be
// heard (Voice, IsAudible).
#include <map>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace engine {

class NullAudioDevice : public AudioDevice {
 public:
  struct BufferState {
    std::string clipName;
    float length = 0.0f;  // seconds
  };
  struct VoiceState {
    AudioBufferHandle buffer = 0;
    bool playing = false;
    bool looping = false;
    float gain = 1.0f;
    float pitch = 1.0f;
    float offset = 0.0f;
  };

  std::string name() const override { return "null"; }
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
  void SetListenerGain(float gain) override { listenerGain_ = gain; }
  float ListenerGain() const override { return listenerGain_; }
  void Advance(float seconds) override;

  // For tests: the state of a voice or buffer (asserts that it exists).
  const VoiceState& Voice(VoiceHandle voice) const;
  const BufferState& Buffer(AudioBufferHandle buffer) const;
  // Playing, with a non-zero gain, through a listener that hears.
  bool IsAudible(VoiceHandle voice) const;
  // Name of the clip a voice plays ("" for none).
  std::string ClipName(VoiceHandle voice) const;
  size_t voiceCount() const { return voices_.size(); }
  size_t bufferCount() const { return buffers_.size(); }

 private:
  VoiceState& Mutable(VoiceHandle voice);

  std::map<AudioBufferHandle, BufferState> buffers_;
  std::map<VoiceHandle, VoiceState> voices_;
  uint32_t nextHandle_ = 1;
  float listenerGain_ = 1.0f;
};

}  // namespace engine
