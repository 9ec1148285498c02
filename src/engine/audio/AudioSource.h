#pragma once
// AudioSource: plays one clip at a time, unpositioned.
//
// - SetClip, then Play(): always from the start (a playing source starts over). Setting a
//   different clip stops the source.
// - mute and volume both silence it; they are separate, so muting keeps the volume and a
//   volume of 0 keeps the mute flag as it was. pitch changes speed and pitch together.
// - time() is the play position in seconds of the clip; isPlaying() turns false when a clip
//   that does not loop reaches its end.
// - A source on an inactive object or disabled does not play; disabling it stops it. With
//   playOnAwake, it plays each time it becomes enabled.
// - isMusic marks the source's starts as music in the Audio service's records.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Behaviour.h"

namespace engine {

class Audio;

class AudioSource : public Behaviour {
 public:
  bool playOnAwake = false;
  bool isMusic = false;

  ~AudioSource() override;

  const AudioClipPtr& clip() const { return clip_; }
  void SetClip(AudioClipPtr clip);
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  float volume() const { return volume_; }
  void SetVolume(float volume);  // 0..1
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);

  void Play();
  void Stop();
  bool isPlaying() const;
  // True while the source waits for its clip to finish rendering in the background.
  bool isWaitingForClip() const { return waiting_; }
  float time() const;
  void SetTime(float seconds);
  // The device voice (0 until the first Play): tests look it up on the null device.
  VoiceHandle voice() const { return voice_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class Audio;
  Audio& audio();
  void StartVoice();  // hands the clip to the device and starts the voice
  void PushSettings();
  void ForgetDevice();  // the device went away: drop the voice without touching it

  Audio* audio_ = nullptr;
  VoiceHandle voice_ = 0;
  AudioBufferHandle boundBuffer_ = 0;
  AudioClipPtr clip_;
  bool loop_ = false;
  bool mute_ = false;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool waiting_ = false;
};

}  // namespace engine
