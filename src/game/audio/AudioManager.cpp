/*
 * Turns requests for music, clicks and sensor sounds into clip changes on three audio sources, one
 * for music, one for button and spray effects, one for the parking sensors. Music requests end in
 * StartTrack, which also records the track that later requests are compared with. Effects and
 * sensor sounds read the stored SFX switch at each call, so a changed setting counts from the next
 * request on.
 */
#include "game/audio/AudioManager.h"

#include <algorithm>

#include "game/core/PreferenceManager.h"
#include "game/core/Switch.h"

namespace game {

void AudioManager::Awake() { RegisterInstance(this, /*surviveLoads=*/true); }

// The main-menu track starts at once, while the splash screen is still up.
void AudioManager::Start() {
  ApplyVolumes();
  SetBackgroundMusic(Track::MianMenu);
}

namespace {
// Keeps a stored number outside 0 to 100 from reaching a source: 35 gives 0.35, 150 gives 1.0 and
// -5 gives 0.
float Level(int stored) { return static_cast<float>(std::clamp(stored, 0, 100)) / 100.0f; }
}  // namespace

float AudioManager::MusicLevel() { return Level(PreferenceManager::MusicVolume()); }

void AudioManager::ApplyVolumes() {
  if (backgroundTrackAudioSource) backgroundTrackAudioSource->SetVolume(MusicLevel());
  if (buttonAudioSource) buttonAudioSource->SetVolume(Level(PreferenceManager::SFXVolume()));
  if (sensorAudioSource) sensorAudioSource->SetVolume(Level(PreferenceManager::SFXVolume()));
}

void AudioManager::StartTrack(const engine::AudioClipPtr& clip, Track track) {
  backgroundTrackAudioSource->SetClip(clip);
  backgroundTrackAudioSource->Play();
  currentTrack = track;
}

void AudioManager::SetBackgroundMusic(Track _trackName) {
  switch (_trackName) {
    // The menu and garage tracks start over on every request.
    case Track::MianMenu: StartTrack(MainMenuTrack, Track::MianMenu); return;
    case Track::Garage: StartTrack(GarageTrack, Track::Garage); return;
    default: break;
  }
  // Stays null only on the path that returns from the switch, so the dereference at the end is
  // valid.
  const engine::AudioClipPtr* clip = nullptr;
  switch (_trackName) {
    case Track::BeginnerCategory: clip = &BeginnerCategoryTrack; break;
    case Track::IntermediateCategory: clip = &IntermediateCategoryTrack; break;
    case Track::AdvanceCategory: clip = &AdvanceCategoryTrack; break;
    case Track::ExpertCategory: clip = &ExpertCategoryTrack; break;
    default: return;  // not a context with a track
  }
  // A restarted level, or the next one of the same category, keeps the music going.
  if (currentTrack == _trackName) return;
  StartTrack(*clip, _trackName);
}

void AudioManager::PlayTrack() { backgroundTrackAudioSource->SetMute(false); }

void AudioManager::MuteTrack() { backgroundTrackAudioSource->SetMute(true); }

void AudioManager::PlayEffect(const engine::AudioClipPtr& clip) {
  if (PreferenceManager::SFX() != SwitchName(Switch::ON)) return;
  buttonAudioSource->SetClip(clip);
  buttonAudioSource->Play();
}

void AudioManager::PlayButtonSound() { PlayEffect(ButtonAudio); }

void AudioManager::PlaySpraySound() { PlayEffect(SprayAudio); }

void AudioManager::PlaySensorBeep() {
  if (!sensorAudioSource || PreferenceManager::SFX() != SwitchName(Switch::ON)) return;
  // The tone leaves this shared source looping, so looping is switched off or the pip would
  // repeat.
  sensorAudioSource->SetLoop(false);
  sensorAudioSource->SetClip(SensorBeepAudio);
  sensorAudioSource->Play();
}

void AudioManager::SetSensorTone(bool on) {
  if (!sensorAudioSource) return;
  // Both tests are needed: while a pip plays this is false, so a request for silence lets the pip
  // finish and a request for the tone replaces it.
  const bool sounding = sensorAudioSource->isPlaying() && sensorAudioSource->clip() == SensorToneAudio;
  // With effects switched off a request for the tone becomes a request for silence, which stops a
  // tone already sounding.
  on = on && PreferenceManager::SFX() == SwitchName(Switch::ON);
  if (on == sounding) return;
  if (!on) {
    sensorAudioSource->Stop();
    return;
  }
  sensorAudioSource->SetLoop(true);
  sensorAudioSource->SetClip(SensorToneAudio);
  sensorAudioSource->Play();
}

}  // namespace game
