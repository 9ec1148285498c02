#pragma once
// AudioDevice: what the engine asks of a sound backend. Buffers hold a clip's samples on the
// device; voices play one buffer each. Sounds are not positioned in space: the game's sounds
// are music and interface effects, heard the same from anywhere.
//
// - Handles are small numbers; 0 is never a valid handle.
// - Play always starts from the beginning; Stop rewinds. A voice that reaches the end of a
//   buffer without looping stops by itself.
// - The listener gain scales everything (0 = nothing is heard).
// - Implementations: NullAudioDevice (tests, headless runs, no sound hardware) and
//   OpenALAudioDevice (the speakers).
#include <cstdint>
#include <string>

namespace engine {

class AudioClip;

using AudioBufferHandle = uint32_t;
using VoiceHandle = uint32_t;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual std::string name() const = 0;

  // Copies the clip's samples to the device (loading the clip first if it is deferred).
  virtual AudioBufferHandle CreateBuffer(AudioClip& clip) = 0;
  virtual void DestroyBuffer(AudioBufferHandle buffer) = 0;

  virtual VoiceHandle CreateVoice() = 0;
  virtual void DestroyVoice(VoiceHandle voice) = 0;
  // Stops the voice and gives it a buffer to play (0: none).
  virtual void SetBuffer(VoiceHandle voice, AudioBufferHandle buffer) = 0;
  virtual void Play(VoiceHandle voice) = 0;
  virtual void Stop(VoiceHandle voice) = 0;
  virtual void SetLooping(VoiceHandle voice, bool loop) = 0;
  virtual void SetGain(VoiceHandle voice, float gain) = 0;
  // Playback speed; 2 plays an octave up in half the time. Kept above zero.
  virtual void SetPitch(VoiceHandle voice, float pitch) = 0;
  // Moves the play position, in seconds of the clip.
  virtual void SetOffset(VoiceHandle voice, float seconds) = 0;
  virtual bool IsPlaying(VoiceHandle voice) const = 0;
  // Seconds into the clip (0 when stopped).
  virtual float Offset(VoiceHandle voice) const = 0;

  virtual void SetListenerGain(float gain) = 0;
  virtual float ListenerGain() const = 0;

  // Lets `seconds` of playback pass, for devices without a clock of their own.
  virtual void Advance(float seconds) { (void)seconds; }
};

}  // namespace engine
