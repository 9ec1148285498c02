/*
 * Follows generated sound from single notes to finished clips, measuring the samples instead of
 * listening to them. Instruments are rendered as floats into a MixBuffer, which may wrap round or
 * be limited, and the result becomes a 16-bit clip. A deferred clip holds a generator that runs
 * once, either when its data is first needed or on a background thread, and a ClipLibrary keeps
 * clips by name and can start them all. Tests of the standard sounds share one library, so a clip
 * rendered for one test may already be ready in the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "CheckFailure.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/OnePole.h"
#include "engine/audio/Instrument.h"
#include "engine/audio/MelodyWriter.h"
#include "engine/audio/Sequencer.h"
#include "engine/audio/SoundEffects.h"
#include "engine/audio/StandardSounds.h"
#include "engine/audio/Synth.h"
#include "AudioChecks.h"

using namespace engine;

namespace {

// The reference points into the clip's own samples, so it relies on the shared library keeping the
// clip once the local pointer is gone.
const std::vector<int16_t>& Pcm(const char* name) {
  AudioClipPtr clip = StandardSounds::Shared().Get(name);
  EXPECT_NE(clip, nullptr) << name;
  return clip->data();
}

}  // namespace

TEST(AudioClipTest, DeferredClipKnowsItsLengthAtOnceAndRendersOnlyWhenLoaded) {
  std::atomic<int> calls{0};
  AudioClipPtr clip = AudioClip::Deferred("tone", 1, 8000, 4000, [&] {
    ++calls;
    return std::vector<int16_t>(4000, 100);
  });
  // Worked out from the declared figures, 4000 samples / 8000 Hz = 0.5 s, with no render.
  EXPECT_FLOAT_EQ(clip->length(), 0.5f);
  EXPECT_EQ(clip->samples(), 4000);
  EXPECT_FALSE(clip->IsReady());
  EXPECT_EQ(calls, 0);

  // Asking for the data renders it on the spot; the Load and LoadAsync after it find the clip
  // ready and do nothing.
  EXPECT_EQ(clip->data().size(), 4000u);
  EXPECT_TRUE(clip->IsReady());
  clip->Load();
  clip->LoadAsync();
  EXPECT_EQ(calls, 1) << "a clip renders once";
}

TEST(AudioClipTest, BackgroundLoadingNeverBlocksThePollAndRendersOnce) {
  std::atomic<bool> release{false};
  std::atomic<int> calls{0};
  AudioClipPtr clip = AudioClip::Deferred("slow", 1, 8000, 10, [&] {
    ++calls;
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return std::vector<int16_t>(10, 1);
  });
  clip->LoadAsync();
  // Asked again while the first render is still held up; the count below shows that no second one
  // was started.
  clip->LoadAsync();
  // The generator cannot return until release is set, so this holds however the threads are
  // scheduled.
  EXPECT_FALSE(clip->IsReady()) << "still rendering";
  release = true;
  while (!clip->IsReady()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(clip->data()[9], 1);
  EXPECT_EQ(calls, 1);
  EXPECT_GT(clip->generationSeconds(), 0.0);
}

TEST(AudioClipTest, AGeneratorThatBreaksItsPromisedLengthIsRefused) {
  // Promises 100 samples and returns 99; the mismatch comes to light at Load, not when the clip is
  // created.
  AudioClipPtr clip = AudioClip::Deferred("short", 1, 8000, 100, [] { return std::vector<int16_t>(99); });
  const std::string said = CheckFailureOf([&] { clip->Load(); });
  EXPECT_NE(said.find("clip 'short': its generator returned the wrong number of samples"), std::string::npos) << said;
}

TEST(AudioClipTest, FloatSamplesAreClampedIntoRange) {
  // Two interleaved channels, so four values make two samples per channel.
  AudioClipPtr clip = AudioClip::FromFloat("loud", 2, 8000, {2.0f, -2.0f, 0.5f, 0.0f});
  EXPECT_EQ(clip->samples(), 2);
  // Values are clamped to -1..1 and scaled by 32767, which is why the lowest is -32767 and not
  // -32768; 0.5 gives 16383.5, rounded to 16384.
  EXPECT_EQ(clip->data(), (std::vector<int16_t>{32767, -32767, 16384, 0}));
}

TEST(MixBufferTest, ALoopingBufferCarriesTailsRoundToTheStartAndAOneShotDropsThem) {
  Instrument tone;
  tone.wave = Waveform::Sine;
  tone.amp = {0.001f, 0.1f, 1.0f, 0.2f};
  // Both buffers last 8000 / 8000 = 1 s. The note is held from 0.9 s to 1.0 s, so its whole
  // release falls past the end: the loop puts it back at frame 0 onwards, the one-shot has nowhere
  // to keep it.
  MixBuffer loop(8000, 8000, true), once(8000, 8000, false);
  // A note near the end whose release runs 0.2 s past it.
  RenderNote(loop, tone, 0.9, 0.1, 440.0f, 1.0f);
  RenderNote(once, tone, 0.9, 0.1, 440.0f, 1.0f);
  auto energy = [](const MixBuffer& b, int from, int to) {
    float e = 0.0f;
    for (int i = from; i < to; ++i) e += std::abs(b.samples()[static_cast<size_t>(i)]);
    return e;
  };
  EXPECT_GT(energy(loop, 0, 800), 10.0f) << "the release wrapped to the start";
  EXPECT_EQ(energy(once, 0, 800), 0.0f);
  // Frame 7200 is 0.9 s, where the note starts; wrapping must not change the part that fits in the
  // buffer.
  EXPECT_FLOAT_EQ(energy(loop, 7200, 8000), energy(once, 7200, 8000));
}

TEST(MixBufferTest, TheLimiterRidesLoudPassagesDownAndLeavesQuietOnesAlone) {
  MixBuffer b(8000, 8000, false);
  for (int64_t i = 0; i < b.frames(); ++i) {
    // The level jumps from 0.2 to 1.0 at frame 4000, giving one passage below the 0.5 limit and
    // one at twice the limit.
    b.samples()[static_cast<size_t>(i)] = (i < 4000 ? 0.2f : 1.0f) * std::sin(0.05f * static_cast<float>(i));
  }
  b.Limit(0.5f, 0.002f, 0.05f);
  auto peak = [&](size_t from, size_t to) {
    float p = 0.0f;
    for (size_t i = from; i < to; ++i) p = std::max(p, std::abs(b.samples()[i]));
    return p;
  };
  const float quiet = peak(0, 4000);
  // Skips 400 frames, or 0.05 s, after the jump, because the limiter needs a moment to bring the
  // gain down.
  const float loud = peak(4400, 8000);  // once the gain has settled
  EXPECT_NEAR(quiet, 0.2f, 0.01f);
  // The settled peak must lie near the 0.5 limit: the upper bound allows a little overshoot, the
  // lower one catches too much reduction.
  EXPECT_LT(loud, 0.56f);
  EXPECT_GT(loud, 0.4f);
}

TEST(SoundEffectsTest, OneShotsHaveTheirLengthsAreAudibleAndStartAndEndWithoutAClick) {
  struct Case {
    const char* name;
    float minSeconds, maxSeconds;
  };
  for (const Case& c :
       {Case{StandardSounds::kClick, 0.03f, 0.2f}, Case{StandardSounds::kSpray, 0.8f, 1.3f},
        Case{StandardSounds::kEngineStart, 1.0f, 1.8f}, Case{StandardSounds::kSensorBeep, 0.04f, 0.12f}}) {
    SCOPED_TRACE(c.name);
    AudioClipPtr clip = StandardSounds::Shared().Load(c.name);
    const std::vector<int16_t>& pcm = clip->data();
    EXPECT_GE(clip->length(), c.minSeconds);
    EXPECT_LE(clip->length(), c.maxSeconds);
    EXPECT_LE(PeakOf(pcm), 0.7f) << "effects sit below the music, with headroom";
    EXPECT_GT(RmsOf(pcm, 0, pcm.size()), 0.02f);
    // About 6% of full scale; a one-shot that began or ended far from zero would jump there and
    // click.
    EXPECT_LT(std::abs(pcm.front()), 2000);
    EXPECT_EQ(pcm.back(), 0);
  }
}

TEST(SoundEffectsTest, TheSprayHissesAndTheEngineHums) {
  // Share of the signal's level that is left after a low-pass at 400 Hz.
  auto lowShare = [](const MixBuffer& b) {
    // A copy, because the filter works in place and the unfiltered level is still needed for the
    // ratio. Dividing the two levels makes the result independent of how loud the effect is.
    MixBuffer low = b;
    OnePole lp(400.0f, static_cast<float>(b.sampleRate()));
    for (float& s : low.samples()) s = lp.LowPass(s);
    return low.Rms() / b.Rms();
  };
  EXPECT_LT(lowShare(SoundEffects::Spray()), 0.15f);
  EXPECT_GT(lowShare(SoundEffects::EngineIdle()), 0.6f);
}

TEST(SoundEffectsTest, TheEngineIdleLoopIsSeamlessAndRepeatsEveryTwoFirings) {
  const std::vector<int16_t>& pcm = Pcm(StandardSounds::kEngineIdle);
  ExpectSeamless(pcm);
  // Two firings at idle: the waveform one period later is the same waveform.
  const auto period = static_cast<size_t>(std::lround(2 * 22050 / SoundEffects::kIdleFiringHz));
  double diff = 0.0, level = 0.0;
  for (size_t i = 0; i + period < pcm.size(); ++i) {
    diff += std::abs(pcm[i + period] - pcm[i]);
    level += std::abs(pcm[i]);
  }
  // Measured against the signal's own level, so a quieter or louder engine is judged alike.
  EXPECT_LT(diff, 0.05 * level);
}

TEST(SoundEffectsTest, TheSensorToneLoopsSeamlesslyAtTheBeepsPitch) {
  const std::vector<int16_t>& pcm = Pcm(StandardSounds::kSensorTone);
  ExpectSeamless(pcm);
  EXPECT_LE(PeakOf(pcm), 0.7f);
  // Upward zero crossings count the cycles: the beep's pitch, a whole number in the loop.
  int crossings = 0;
  // Each cycle rises through zero once. A rise at the loop's seam is not seen, since the scan
  // starts at the second sample, hence the tolerance of one.
  for (size_t i = 1; i < pcm.size(); ++i) crossings += pcm[i - 1] < 0 && pcm[i] >= 0;
  EXPECT_NEAR(crossings, SoundEffects::kSensorHz * SoundEffects::kSensorToneSeconds, 1.0);
}

TEST(ClipLibraryTest, PrefetchRendersEverythingInTheBackgroundAndReportsTheTimes) {
  ClipLibrary library;
  // The promised 0.25 s at 8000 Hz has to match the 2000 frames the generator returns, as a clip
  // of the wrong length is refused.
  library.Add(Synth::Deferred("blip", 8000, 0.25, [] {
    MixBuffer b(8000, 2000, false);
    Instrument i;
    RenderNote(b, i, 0.0, 0.1, 440.0f, 1.0f);
    return b;
  }));
  // Made from finished samples, so it is ready before any prefetch and its generation time stays
  // exactly 0.
  library.Add(AudioClip::FromSamples("ready", 1, 8000, std::vector<int16_t>(80, 5)));
  EXPECT_EQ(library.Get("nothing"), nullptr);
  EXPECT_FALSE(library.IsReady("blip"));
  EXPECT_TRUE(library.IsReady("ready"));

  library.PrefetchAll();
  // The deadline turns a render that never finishes into a failed check on the report instead of
  // an endless loop.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!library.AllReady() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const std::vector<ClipLibrary::Entry> report = library.Report();
  ASSERT_EQ(report.size(), 2u);
  EXPECT_EQ(report[0].name, "blip");
  EXPECT_TRUE(report[0].ready);
  EXPECT_FLOAT_EQ(report[0].length, 0.25f);
  EXPECT_GT(report[0].generationSeconds, 0.0);
  EXPECT_EQ(report[1].generationSeconds, 0.0);
}
