#pragma once
// AudioManager: the one owner of the game's sound. Plays one background track per context
// and the button and spray effects. Survives scene loads, so the music runs on between the
// menu scene and the play scene.
//
// - SetBackgroundMusic: the main menu and garage tracks start over on every request; a
//   category track that is already the current one plays on without a break.
// - PlayTrack / MuteTrack: unmute / mute the background source; the clip and its position
//   stay. The stored music switch is applied by the screens with a music button, not here.
// - PlayButtonSound / PlaySpraySound: only while "SFX" is "ON"; both share one source, so a
//   new effect cuts off the one still sounding.
// - PlaySensorBeep / SetSensorTone: the parking sensors' pip and steady tone, on a source of
//   their own (a beep never cuts off a button's click), only while "SFX" is "ON".
// - ApplyVolumes: the stored "MUSIC_VOLUME" and "SFX_VOLUME" (0-100) on the two sources, at
//   start and whenever they change. The switches stay in charge: a muted track or switched-off
//   effects stay silent whatever the volume.
// The clips and both sources are scene data, filled by the scene that holds the manager.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SingleInstance.h"
#include "game/audio/Track.h"

namespace game {

class AudioManager : public engine::Behaviour, public engine::SingleInstance<AudioManager> {
 public:
  // Where the game makes it: named when Instance() is used before that.
  static constexpr const char* instanceMadeIn =
      "the scene builder that makes the managers (see BuildMenuScene in src/content/scenes/MenuScene.cpp)";
  Track currentTrack = Track::MianMenu;
  engine::AudioClipPtr ButtonAudio;
  engine::AudioClipPtr SprayAudio;
  engine::AudioClipPtr MainMenuTrack;
  engine::AudioClipPtr GarageTrack;
  engine::AudioClipPtr BeginnerCategoryTrack;
  engine::AudioClipPtr IntermediateCategoryTrack;
  engine::AudioClipPtr AdvanceCategoryTrack;
  engine::AudioClipPtr ExpertCategoryTrack;
  engine::Ref<engine::AudioSource> backgroundTrackAudioSource;
  engine::Ref<engine::AudioSource> buttonAudioSource;
  engine::AudioClipPtr SensorBeepAudio;
  engine::AudioClipPtr SensorToneAudio;
  engine::Ref<engine::AudioSource> sensorAudioSource;

  void Awake() override;
  void Start() override;

  void SetBackgroundMusic(Track _trackName);
  void PlayTrack();
  void MuteTrack();
  void PlayButtonSound();
  void PlaySpraySound();
  void PlaySensorBeep();
  // The steady tone on or off; switching it on again while it sounds keeps it going.
  void SetSensorTone(bool on);
  void ApplyVolumes();
  // The stored music volume as a source volume, 0..1.
  static float MusicLevel();

 private:
  void StartTrack(const engine::AudioClipPtr& clip, Track track);
  void PlayEffect(const engine::AudioClipPtr& clip);
};

}  // namespace game
