/*
 * Plays clips through audio sources on a null device, whose voices and buffers can be inspected in
 * place of real sound. The fixture gives each test a listener on a camera and a source holding a
 * one-second clip, and time is stepped in quarter-second frames so that play positions can be
 * worked out by hand. A test sets up the source, calls Play, runs frames and then compares the
 * source's own view (playing, position, waiting) with the device's view of its voice. The Audio
 * service joins the two: it holds the device, the listener gain and the counts of starts.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

#include "EngineTestFixture.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/null/NullAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// A power of two, so sums of frames are exact in floating point; four frames make up the
// one-second clip.
constexpr float kFrame = 0.25f;

// Mono at 8000 Hz, so 1.0 s gives 8000 samples; the sine peaks at 0.5, well inside the range.
AudioClipPtr Tone(const char* name, float seconds) {
  std::vector<float> samples(static_cast<size_t>(seconds * 8000));
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.5f * std::sin(0.2f * static_cast<float>(i));
  return AudioClip::FromFloat(name, 1, 8000, samples);
}

class AudioSourceTest : public EngineTest {
 protected:
  GameObject* camera = nullptr;
  AudioListener* listener = nullptr;
  AudioSource* source = nullptr;
  // The fixture's own hold on the clip; the buffer test has to reset it before the clip can go
  // away.
  AudioClipPtr second = Tone("second", 1.0f);

  void SetUp() override {
    EngineTest::SetUp();
    Frame(0.0f);
    camera = GameObject::Create("Main Camera");
    listener = camera->AddComponent<AudioListener>();
    source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    source->SetClip(second);
  }
  static Audio& audio() { return Engine::Get().Service<Audio>(); }
  // Looked up on each call, so the helpers follow a device swapped in by UseDevice. A null device
  // must be in use, as the pointer is dereferenced unchecked.
  static NullAudioDevice& device() { return *audio().nullDevice(); }
  static void Run(int frames) { Frames(frames, kFrame); }
  // What the player would hear from the source right now.
  bool Heard() const { return source->voice() && device().IsAudible(source->voice()); }
};

}  // namespace

TEST_F(AudioSourceTest, PlayStartsFromTheTopAndRunsOnUnscaledTimeWhileTheGameIsPaused) {
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  // With the time scale at 0, the 2 x 0.25 = 0.5 s of progress below can only come from unscaled
  // time.
  Time::SetTimeScale(0.0f);
  Run(2);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.5f);
  EXPECT_TRUE(Heard());
  source->Play();
  EXPECT_FLOAT_EQ(source->time(), 0.0f) << "a second Play starts over";
}

TEST_F(AudioSourceTest, AOneShotEndsByItselfAndALoopGoesRound) {
  source->Play();
  Run(5);  // 1.25 s of a 1 s clip
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.0f);

  source->SetLoop(true);
  source->Play();
  // 1.25 s into a 1 s loop leaves 0.25 s; the tolerance allows for rounding in the wrap.
  Run(5);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.25f, 1e-4f);
}

TEST_F(AudioSourceTest, MuteAndVolumeSilenceSeparatelyAndTheTrackRunsOnSilently) {
  source->SetLoop(true);
  source->SetVolume(0.8f);
  source->Play();
  source->SetMute(true);
  Run(2);
  EXPECT_FALSE(Heard());
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->volume(), 0.8f);

  // Volume goes to 0 before the mute is lifted, so the silence that follows is due to volume
  // alone.
  source->SetVolume(0.0f);
  source->SetMute(false);
  EXPECT_FALSE(Heard()) << "volume 0 silences on its own";
  source->SetVolume(1.0f);
  EXPECT_TRUE(Heard());
  // The two muted frames still counted: 2 x 0.25 s.
  EXPECT_FLOAT_EQ(source->time(), 0.5f) << "unmuted where it is";
  EXPECT_FLOAT_EQ(device().Voice(source->voice()).gain, 1.0f);
}

TEST_F(AudioSourceTest, NothingIsHeardWithoutAnEnabledListener) {
  source->SetLoop(true);
  source->Play();
  EXPECT_TRUE(Heard());
  listener->SetEnabled(false);
  EXPECT_FALSE(Heard());
  EXPECT_FLOAT_EQ(audio().listenerGain(), 0.0f);
  listener->SetEnabled(true);
  EXPECT_TRUE(Heard());

  // The scene's camera goes with its listener: silence until another one turns up.
  Object::Destroy(camera);
  Run(1);
  EXPECT_FALSE(Heard());
  EXPECT_TRUE(source->isPlaying());
  GameObject::Create("new camera")->AddComponent<AudioListener>();
  // No frame runs after the new listener is added, so it must take effect at once.
  EXPECT_TRUE(Heard());
}

TEST_F(AudioSourceTest, PitchSpeedsUpTheClip) {
  source->SetLoop(true);
  source->SetPitch(2.0f);
  source->Play();
  // One frame of 0.25 s at pitch 2 covers 0.5 s of the clip.
  Run(1);
  EXPECT_FLOAT_EQ(source->time(), 0.5f);
}

TEST_F(AudioSourceTest, ANewClipStopsTheOldOneAndTheStartsAreRecordedAsMusicOrEffects) {
  AudioSource* music = GameObject::Create("music")->AddComponent<AudioSource>();
  music->isMusic = true;
  music->SetClip(Tone("theme", 2.0f));
  music->Play();
  source->Play();
  source->SetClip(Tone("other", 1.0f));
  EXPECT_FALSE(source->isPlaying());
  source->Play();

  const Audio::Stats& stats = audio().stats();
  // The first Play of "second" and the later Play of "other"; changing the clip stops the source
  // but is not itself a start.
  EXPECT_EQ(stats.effectStarts, 2);
  EXPECT_EQ(stats.lastEffect, "other");
  EXPECT_EQ(stats.musicStarts, 1);
  EXPECT_EQ(stats.lastMusic, "theme");
  EXPECT_EQ(device().ClipName(source->voice()), "other");
}

TEST_F(AudioSourceTest, ADisabledSourceDoesNotPlayAndDisablingStopsIt) {
  source->Play();
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(audio().stats().effectStarts, 1) << "a refused Play is not a start";

  source->playOnAwake = true;
  // With playOnAwake set, enabling is enough to start the source, though it has been enabled
  // before.
  source->SetEnabled(true);
  EXPECT_TRUE(source->isPlaying()) << "play on awake plays each time it is enabled";
  source->gameObject()->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, SourcesShareOneBufferPerClipAndFreeTheirVoicesWhenDestroyed) {
  AudioSource* twin = GameObject::Create("twin")->AddComponent<AudioSource>();
  twin->SetClip(second);
  source->Play();
  twin->Play();
  // The buffer belongs to the clip and the voice to the source, so two sources on one clip need
  // one buffer and two voices.
  EXPECT_EQ(device().bufferCount(), 1u);
  EXPECT_EQ(device().voiceCount(), 2u);

  Object::Destroy(twin->gameObject());
  EXPECT_EQ(device().voiceCount(), 1u);
  source->SetClip(nullptr);
  // With the twin destroyed and the source's clip cleared, this drops the last reference the test
  // holds. The buffer is looked for only after another frame has run.
  second.reset();
  Run(1);
  EXPECT_EQ(device().bufferCount(), 0u) << "a clip nobody holds leaves the device";
}

TEST_F(AudioSourceTest, AClipStillRenderingInTheBackgroundStartsOnceReadyWithoutHoldingUpTheFrame) {
  // The generator captures this by reference, so the test must see the clip finish before it
  // returns. EXPECT, unlike ASSERT, does not return early and skip the release.
  std::atomic<bool> release{false};
  AudioClipPtr slow = AudioClip::Deferred("slow", 1, 8000, 8000, [&] {
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return std::vector<int16_t>(8000, 1000);
  });
  // Set before Play: a render on this thread would spin on the flag for good, since this same
  // thread sets it further down.
  audio().SetLoading(Audio::Loading::InBackground);
  source->SetClip(slow);
  source->Play();
  Run(2);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_TRUE(source->isWaitingForClip());
  EXPECT_FLOAT_EQ(source->time(), 0.0f);

  release = true;
  while (!slow->IsReady()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  Run(1);
  EXPECT_FALSE(source->isWaitingForClip());
  EXPECT_TRUE(Heard());
  EXPECT_EQ(device().ClipName(source->voice()), "slow");
  // The clip starts from the top in the frame that finds it ready and is advanced by that same
  // frame, so the time spent waiting is not skipped over.
  EXPECT_FLOAT_EQ(source->time(), kFrame);
}

TEST_F(AudioSourceTest, ANewDeviceTakesOverAndSourcesKeepTheirSettings) {
  source->SetLoop(true);
  source->SetVolume(0.5f);
  source->Play();
  audio().UseDevice(std::make_unique<NullAudioDevice>(), Audio::Loading::Immediate);
  // Swapping the device stops playback; loop and volume live on the source and reach the new voice
  // with the next Play.
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  EXPECT_TRUE(Heard());
  EXPECT_FLOAT_EQ(device().Voice(source->voice()).gain, 0.5f);
  EXPECT_TRUE(device().Voice(source->voice()).looping);
}
