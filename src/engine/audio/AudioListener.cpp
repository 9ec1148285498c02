/*
 * Tells the Audio service when a listener turns on or off; audio_ is null while disabled, so
 * destruction then reports nothing.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"

namespace engine {

AudioListener::~AudioListener() {
  if (audio_) audio_->ListenerDisabled(this);
}

void AudioListener::OnEnable() {
  audio_ = &Engine::Get().Service<Audio>();
  audio_->ListenerEnabled(this);
}

void AudioListener::OnDisable() {
  if (audio_) audio_->ListenerDisabled(this);
  audio_ = nullptr;
}

}  // namespace engine
