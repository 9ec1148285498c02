/*
 * Checks which clip plays on which source as the audio manager is asked for music, effects and
 * parking sensor sounds. The menu scene's builder makes one manager with three sources: one for
 * music, one shared by click and spray, one for the sensors. SetUp loads that scene and runs a
 * frame, after which the music is already playing. Most checks read a source's clip and position,
 * so a position that falls back shows a restart and one that grows shows uninterrupted play.
 * Effects and sensors also depend on the stored SFX preference, which the tests set directly.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/audio/AudioManager.h"
#include "game/core/PreferenceManager.h"

using game::AudioManager;
using game::PreferenceManager;
using game::Track;

using namespace engine;

namespace {

// Silence in one channel at 8000 samples a second; only the length matters. The default of 30 s
// gives 240000 samples, long enough that the music does not reach its end within a test.
AudioClipPtr Clip(const std::string& name, float seconds = 30.0f) {
  return AudioClip::FromSamples(name, 1, 8000, std::vector<int16_t>(static_cast<size_t>(8000 * seconds), 0));
}

// A manager on its own object, with its two sources and eight clips, as a scene holds it.
AudioManager* BuildManager() {
  // All sources and clips are filled in while the scene is being built, so they are in place when
  // the first frame runs.
  GameObject* go = GameObject::Create("AudioManager");
  auto* manager = go->AddComponent<AudioManager>();
  manager->backgroundTrackAudioSource = go->AddComponent<AudioSource>();
  manager->buttonAudioSource = go->AddComponent<AudioSource>();
  manager->ButtonAudio = Clip("click", 0.2f);
  manager->SprayAudio = Clip("spray", 0.8f);
  manager->MainMenuTrack = Clip("menu");
  manager->GarageTrack = Clip("garage");
  manager->BeginnerCategoryTrack = Clip("beginner");
  manager->IntermediateCategoryTrack = Clip("intermediate");
  manager->AdvanceCategoryTrack = Clip("advance");
  manager->ExpertCategoryTrack = Clip("expert");
  manager->sensorAudioSource = go->AddComponent<AudioSource>();
  manager->SensorBeepAudio = Clip("sensor-beep", 0.07f);
  manager->SensorToneAudio = Clip("sensor-tone", 0.25f);
  return manager;
}

class AudioManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    Engine::Get().scenes().Register(0, "menu", [](Scene&) { BuildManager(); });
    Engine::Get().scenes().LoadScene(0);
    Run(1);
    // A plain pointer to the manager the engine owns; it is valid until Engine::Reset in TearDown.
    manager = AudioManager::Instance().get();
    ASSERT_NE(manager, nullptr);
  }
  void TearDown() override { Engine::Reset(); }
  static void Run(int frames) {
    for (int i = 0; i < frames; ++i) Engine::Get().Frame(1 / 60.0f);
  }
  AudioSource& music() { return *manager->backgroundTrackAudioSource; }
  AudioSource& effects() { return *manager->buttonAudioSource; }
  AudioManager* manager = nullptr;
};

TEST_F(AudioManagerTest, TheMainMenuTrackStartsBeforeTheFirstFrame) {
  EXPECT_EQ(music().clip(), manager->MainMenuTrack);
  EXPECT_TRUE(music().isPlaying());
  EXPECT_EQ(manager->currentTrack, Track::MianMenu);
}

TEST_F(AudioManagerTest, MenuAndGarageStartOverWhileACategoryTrackPlaysOn) {
  // `startsOver` tells whether asking for `second` while `first` plays must begin a clip from its
  // start.
  struct Case {
    Track first, second;
    bool startsOver;
  };
  const Case cases[] = {
      {Track::MianMenu, Track::MianMenu, true},
      {Track::Garage, Track::Garage, true},
      {Track::BeginnerCategory, Track::BeginnerCategory, false},
      {Track::BeginnerCategory, Track::IntermediateCategory, true},
      {Track::ExpertCategory, Track::MianMenu, true},
      {Track::AdvanceCategory, Track::AdvanceCategory, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.first) * 10 + static_cast<int>(c.second));
    // Without this, a case beginning with the category track left over from the case before would
    // not restart it, and its position would not be known.
    manager->SetBackgroundMusic(Track::Garage);  // a different track before each case
    manager->SetBackgroundMusic(c.first);
    Run(60);
    // 60 frames are one second, so the position is near 1.0. That is far enough from zero to tell
    // a restart, below 0.05, from a track that plays on.
    ASSERT_GT(music().time(), 0.9f);
    const AudioClipPtr before = music().clip();
    manager->SetBackgroundMusic(c.second);
    EXPECT_EQ(manager->currentTrack, c.second);
    EXPECT_TRUE(music().isPlaying());
    if (c.startsOver) {
      EXPECT_LT(music().time(), 0.05f);
    } else {
      EXPECT_EQ(music().clip(), before);
      EXPECT_GT(music().time(), 0.9f) << "the category track plays on without a break";
    }
  }
}

TEST_F(AudioManagerTest, AMutedRequestChangesTheTrackSilentlyAndUnmutingPicksItUpMidway) {
  manager->MuteTrack();
  manager->SetBackgroundMusic(Track::Garage);
  EXPECT_EQ(music().clip(), manager->GarageTrack);
  EXPECT_EQ(manager->currentTrack, Track::Garage);
  EXPECT_TRUE(music().mute());
  EXPECT_TRUE(music().isPlaying());
  // 90 frames are 1.5 s of muted play. The position checked below shows that the track moved on
  // while silent and that unmuting did not restart it.
  Run(90);
  manager->PlayTrack();
  EXPECT_FALSE(music().mute());
  EXPECT_EQ(music().clip(), manager->GarageTrack);
  EXPECT_GT(music().time(), 1.4f) << "audible where it had got to";
  EXPECT_EQ(manager->currentTrack, Track::Garage) << "muting leaves the current track alone";
}

TEST_F(AudioManagerTest, AValueOutsideTheTracksChangesNothing) {
  // Moves the music off its start, so that a restart would show as a smaller position.
  Run(30);
  const float at = music().time();
  // 6 and -1 lie just outside the valid tracks on either side.
  manager->SetBackgroundMusic(static_cast<Track>(6));
  manager->SetBackgroundMusic(static_cast<Track>(-1));
  EXPECT_EQ(music().clip(), manager->MainMenuTrack);
  EXPECT_EQ(manager->currentTrack, Track::MianMenu);
  EXPECT_GE(music().time(), at);
}

TEST_F(AudioManagerTest, EffectsSoundOnlyWhileTheSwitchReadsOnAndShareOneSource) {
  // The comparison is exact: lower-case "on" does not switch the effects on.
  for (const char* stored : {"OFF", "on", ""}) {
    SCOPED_TRACE(stored);
    PreferenceManager::SetSFX(stored);
    manager->PlayButtonSound();
    manager->PlaySpraySound();
    // Nothing has used this source yet, so its clip is still empty. This part therefore has to
    // come before the first sound with SFX on.
    EXPECT_EQ(effects().clip(), nullptr) << "the effects source is not touched";
    EXPECT_FALSE(effects().isPlaying());
  }
  PreferenceManager::SetSFX("ON");
  manager->PlayButtonSound();
  EXPECT_EQ(effects().clip(), manager->ButtonAudio);
  EXPECT_TRUE(effects().isPlaying());
  // Both effects use one source, so the one started last replaces the other.
  manager->PlaySpraySound();
  EXPECT_EQ(effects().clip(), manager->SprayAudio) << "the spray cuts off the click";
  EXPECT_TRUE(effects().isPlaying());
  EXPECT_EQ(music().clip(), manager->MainMenuTrack) << "effects never touch the music";
}

TEST_F(AudioManagerTest, TheSensorsSoundOnTheirOwnSourceOnlyWhileEffectsAreOnAtTheEffectsVolume) {
  AudioSource& sensor = *manager->sensorAudioSource;
  PreferenceManager::SetSFX("OFF");
  manager->PlaySensorBeep();
  manager->SetSensorTone(true);
  EXPECT_FALSE(sensor.isPlaying()) << "silent while SFX is OFF";
  EXPECT_EQ(sensor.clip(), nullptr);

  PreferenceManager::SetSFX("ON");
  // The volume is stored as a percentage: 40 becomes 0.4 on the source once ApplyVolumes has run.
  PreferenceManager::SetSFXVolume(40);
  manager->ApplyVolumes();
  EXPECT_NEAR(sensor.volume(), 0.4f, 1e-6f);
  // The click is started first, so the checks below can show that the beep did not take over its
  // source.
  manager->PlayButtonSound();
  manager->PlaySensorBeep();
  EXPECT_EQ(sensor.clip(), manager->SensorBeepAudio);
  EXPECT_TRUE(sensor.isPlaying());
  EXPECT_FALSE(sensor.loop());
  EXPECT_EQ(effects().clip(), manager->ButtonAudio) << "a beep leaves the click sounding";
  EXPECT_TRUE(effects().isPlaying());
  manager->SetSensorTone(false);
  // No frame has run since the beep began, so its 0.07 s cannot have ended by themselves; only the
  // call above could have stopped it.
  EXPECT_TRUE(sensor.isPlaying()) << "switching the tone off does not cut a beep";

  manager->SetSensorTone(true);
  EXPECT_EQ(sensor.clip(), manager->SensorToneAudio);
  EXPECT_TRUE(sensor.loop());
  // Half a second is two lengths of the 0.25 s tone, so it is already repeating when its position
  // is read.
  Run(30);
  const float at = sensor.time();
  manager->SetSensorTone(true);
  // Exact equality works because no frame runs between the two readings.
  EXPECT_EQ(sensor.time(), at) << "asked again, the tone goes on without a restart";
  // A full second, four times the tone's length, so without looping it would have ended.
  Run(60);
  EXPECT_TRUE(sensor.isPlaying()) << "the tone loops";
  // Effects switched off while the tone sounds: the next request silences it.
  PreferenceManager::SetSFX("OFF");
  // The switch is read when a sound is asked for, so even a request to turn the tone on stops it
  // here.
  manager->SetSensorTone(true);
  EXPECT_FALSE(sensor.isPlaying());
}

TEST_F(AudioManagerTest, LoadingTheMenuSceneAgainKeepsTheFirstManagerPlaying) {
  Run(60);
  Engine::Get().scenes().LoadScene(0);
  Run(2);
  EXPECT_EQ(AudioManager::Instance().get(), manager);
  // The surviving manager is not found either, as it no longer belongs to the scene that was just
  // loaded.
  EXPECT_EQ(Engine::Get().scenes().activeScene()->Find("AudioManager"), nullptr) << "the copy removed itself";
  // 63 frames in all make about 1.05 s; music restarted by the reload would stand near 0.03 s.
  EXPECT_GT(music().time(), 1.0f) << "the music was not restarted by the copy";
}

}  // namespace
