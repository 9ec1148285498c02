/*
 * Drives one device voice from a component's settings. Play starts the voice at once or, when the
 * clip is not ready and the service loads in the background, sets waiting_ and returns; StartVoice
 * later clears that flag. The voice is created on the first start and reused after it. Setters
 * store their value before pushing it, so they work with no voice yet.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"

namespace engine {

AudioSource::~AudioSource() {
  if (audio_) {
    if (voice_) audio_->device().DestroyVoice(voice_);
    audio_->Detach(this);
  }
}

Audio& AudioSource::audio() {
  // Attaching happens on first use, so a set audio_ also means there is something to detach.
  if (!audio_) {
    audio_ = &Engine::Get().Service<Audio>();
    audio_->Attach(this);
  }
  return *audio_;
}

void AudioSource::ForgetDevice() {
  audio_ = nullptr;
  voice_ = 0;
  boundBuffer_ = 0;
  waiting_ = false;
}

void AudioSource::PushSettings() {
  if (!voice_) return;
  AudioDevice& device = audio().device();
  device.SetLooping(voice_, loop_);
  // Mute sends gain 0 but leaves volume_ alone: 0.7 muted plays at 0, and unmuting restores 0.7.
  device.SetGain(voice_, mute_ ? 0.0f : volume_);
  device.SetPitch(voice_, pitch_);
}

void AudioSource::SetClip(AudioClipPtr clip) {
  if (clip == clip_) return;
  if (voice_ && boundBuffer_) audio().device().SetBuffer(voice_, 0);
  // With 0 here, the next StartVoice sees a different handle and binds the new clip's buffer.
  boundBuffer_ = 0;
  waiting_ = false;
  clip_ = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  PushSettings();
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  PushSettings();
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  PushSettings();
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = pitch;
  PushSettings();
}

void AudioSource::Play() {
  if (!clip_ || !isActiveAndEnabled()) return;
  Audio& a = audio();
  // Recorded before the readiness check, so a start that has to wait is recorded too.
  a.RecordStart(*this);
  if (!clip_->IsReady() && a.loading() == Audio::Loading::InBackground) {
    // Stop whatever played before; the new clip starts once rendered (Audio::EndFrame).
    if (voice_) a.device().Stop(voice_);
    a.RenderInBackground(clip_);
    waiting_ = true;
    return;
  }
  StartVoice();
}

void AudioSource::StartVoice() {
  waiting_ = false;
  Audio& a = audio();
  AudioDevice& device = a.device();
  if (!voice_) {
    voice_ = device.CreateVoice();
    // The start is dropped: waiting_ is already false, so isPlaying() reports false, and the next
    // Play tries again.
    if (!voice_) return;
    PushSettings();
  }
  const AudioBufferHandle buffer = a.BufferFor(clip_);
  if (buffer != boundBuffer_) {
    device.SetBuffer(voice_, buffer);
    boundBuffer_ = buffer;
  }
  if (buffer) device.Play(voice_);
}

void AudioSource::Stop() {
  waiting_ = false;
  if (voice_) audio().device().Stop(voice_);
}

bool AudioSource::isPlaying() const {
  if (waiting_) return true;
  return voice_ && audio_ && audio_->device().IsPlaying(voice_);
}

float AudioSource::time() const {
  if (waiting_ || !voice_ || !audio_) return 0.0f;
  return audio_->device().Offset(voice_);
}

void AudioSource::SetTime(float seconds) {
  if (voice_ && boundBuffer_) audio().device().SetOffset(voice_, seconds);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  clip_.reset();  // the memory goes at frame end; the clip and its buffer need not wait
  if (!audio_) return;
  if (voice_) audio_->device().DestroyVoice(voice_);
  voice_ = 0;
  boundBuffer_ = 0;
  waiting_ = false;
  audio_->Detach(this);
  // The destructor tests audio_, so clearing it prevents a second destroy and detach.
  audio_ = nullptr;
}

}  // namespace engine
