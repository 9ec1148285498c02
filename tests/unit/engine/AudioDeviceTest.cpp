/*
 * Tests the audio devices behind one interface: voices play buffers made from clips, and offsets,
 * looping and gains shape what happens. On NullAudioDevice time moves through Advance, so
 * positions can be worked out exactly. The OpenAL tests cover a device that cannot be opened, the
 * default device or its silent replacement, and long clips, where real time passes and Advance has
 * to be called regularly to keep the queue filled.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <sstream>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/backend/null/NullAudioDevice.h"
#include "engine/backend/openal/OpenALAudioDevice.h"
#include "LogCapture.h"

using namespace engine;

namespace {

// One channel at half amplitude; the length is seconds times rate, so 1 second at the default 8000
// gives 8000 samples.
AudioClipPtr Tone(const char* name, float seconds, int rate = 8000) {
  std::vector<float> samples(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.5f * std::sin(0.3f * static_cast<float>(i));
  return AudioClip::FromFloat(name, 1, rate, samples);
}

class NullAudioDeviceTest : public ::testing::Test {
 protected:
  // Members are initialised in the order they are declared: buffer needs clip and device, and
  // voice needs device, so device and clip stay ahead of them.
  NullAudioDevice device;
  AudioClipPtr clip = Tone("tone", 1.0f);
  AudioBufferHandle buffer = device.CreateBuffer(*clip);
  VoiceHandle voice = device.CreateVoice();
  void SetUp() override { device.SetBuffer(voice, buffer); }
};

}  // namespace

TEST_F(NullAudioDeviceTest, PlayStartsFromTheBeginningAndTimeMovesThePosition) {
  EXPECT_FALSE(device.IsPlaying(voice));
  EXPECT_EQ(device.ClipName(voice), "tone");
  device.Play(voice);
  device.Advance(0.25f);
  device.Advance(0.25f);
  EXPECT_TRUE(device.IsPlaying(voice));
  EXPECT_FLOAT_EQ(device.Offset(voice), 0.5f);
  // The voice is still playing at 0.5 s here, so this shows Play restarting rather than carrying
  // on.
  device.Play(voice);
  EXPECT_FLOAT_EQ(device.Offset(voice), 0.0f) << "play starts over";
  device.Advance(0.1f);
  device.Stop(voice);
  EXPECT_FALSE(device.IsPlaying(voice));
  EXPECT_FLOAT_EQ(device.Offset(voice), 0.0f);
  device.Advance(1.0f);
  EXPECT_FLOAT_EQ(device.Offset(voice), 0.0f) << "a stopped voice stays put";
}

TEST_F(NullAudioDeviceTest, AOneShotEndsAndRewindsWhileALoopWrapsAround) {
  device.Play(voice);
  device.Advance(0.9f);
  EXPECT_TRUE(device.IsPlaying(voice));
  // 0.9 + 0.2 passes the 1-second end; the position goes back to 0, not to the 0.1 left over.
  device.Advance(0.2f);
  EXPECT_FALSE(device.IsPlaying(voice));
  EXPECT_FLOAT_EQ(device.Offset(voice), 0.0f);

  device.SetLooping(voice, true);
  device.Play(voice);
  // One step may cross the end more than once: 2.25 s over a 1-second clip is two full rounds and
  // 0.25 s.
  device.Advance(2.25f);
  EXPECT_TRUE(device.IsPlaying(voice));
  EXPECT_NEAR(device.Offset(voice), 0.25f, 1e-5f);
}

TEST_F(NullAudioDeviceTest, PitchSpeedsPlaybackAndGainOrListenerDecideWhatIsHeard) {
  device.SetPitch(voice, 2.0f);
  device.Play(voice);
  device.Advance(0.2f);
  EXPECT_FLOAT_EQ(device.Offset(voice), 0.4f);
  EXPECT_TRUE(device.IsAudible(voice));

  device.SetGain(voice, 0.0f);
  EXPECT_FALSE(device.IsAudible(voice));
  EXPECT_TRUE(device.IsPlaying(voice)) << "silent is not stopped";
  device.SetGain(voice, 0.7f);
  device.SetListenerGain(0.0f);
  EXPECT_FALSE(device.IsAudible(voice));
  device.SetListenerGain(1.0f);
  EXPECT_TRUE(device.IsAudible(voice));
}

TEST_F(NullAudioDeviceTest, ChangingTheBufferStopsTheVoiceAndAVoiceWithoutOneCannotPlay) {
  device.Play(voice);
  AudioClipPtr other = Tone("other", 0.5f);
  device.SetBuffer(voice, device.CreateBuffer(*other));
  EXPECT_FALSE(device.IsPlaying(voice));
  EXPECT_EQ(device.ClipName(voice), "other");

  const VoiceHandle empty = device.CreateVoice();
  device.Play(empty);
  EXPECT_FALSE(device.IsPlaying(empty));
  device.DestroyVoice(empty);
  EXPECT_EQ(device.voiceCount(), 1u);
}

TEST_F(NullAudioDeviceTest, ADeferredClipPlaysForItsLengthWithoutBeingMade) {
  int made = 0;
  // Two channels, 8000 Hz, 4000 frames: 0.5 s long, which is known without the samples. The
  // function would return 4000 x 2 = 8000 of them, and made counts its calls.
  AudioClipPtr song = AudioClip::Deferred("song", 2, 8000, 4000, [&made] {
    ++made;
    return std::vector<int16_t>(8000, 100);
  });
  device.SetBuffer(voice, device.CreateBuffer(*song));
  device.Play(voice);
  device.Advance(0.4f);
  EXPECT_TRUE(device.IsPlaying(voice));
  EXPECT_FLOAT_EQ(device.Offset(voice), 0.4f);
  device.Advance(0.2f);
  EXPECT_FALSE(device.IsPlaying(voice)) << "half a second long, as declared";
  EXPECT_EQ(made, 0) << "nothing is heard, so nothing is synthesised";
  EXPECT_FALSE(song->IsReady());
}

TEST(OpenALAudioDeviceTest, ADeviceThatCannotBeOpenedFallsBackToSilenceAndSaysSoOnce) {
  EXPECT_EQ(OpenALAudioDevice::Open("no such sound card"), nullptr);
  // Capturing starts after the plain Open, so the one line compared below comes from OpenOrSilent
  // alone.
  LogCapture log;
  std::unique_ptr<AudioDevice> device = OpenALAudioDevice::OpenOrSilent("no such sound card");
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(device->name(), "null");
  EXPECT_EQ(log.lines, std::vector<std::string>{"warning [audio] no sound device: running silent"});
}

// Whatever this machine offers (OpenAL Soft's null output with ALSOFT_DRIVERS=null, real
// speakers, or nothing), the device handed out plays, stops and reports as it should.
TEST(OpenALAudioDeviceTest, TheDefaultDeviceOrItsSilentStandInPlaysAndStops) {
  LogCapture log;
  std::unique_ptr<AudioDevice> device = OpenALAudioDevice::OpenOrSilent(nullptr);
  ASSERT_NE(device, nullptr);
  const bool silent = device->name() == "null";
  // A warning is expected exactly when the null device was handed out.
  EXPECT_EQ(log.lines.empty(), !silent);
  if (!silent) {
    EXPECT_EQ(device->name().rfind("OpenAL", 0), 0u);
  }

  AudioClipPtr clip = Tone("tone", 2.0f, 22050);
  const AudioBufferHandle buffer = device->CreateBuffer(*clip);
  ASSERT_NE(buffer, 0u);
  const VoiceHandle voice = device->CreateVoice();
  ASSERT_NE(voice, 0u);
  device->SetBuffer(voice, buffer);
  device->SetLooping(voice, true);
  device->SetGain(voice, 0.5f);
  device->Play(voice);
  EXPECT_TRUE(device->IsPlaying(voice));
  // Set after Play, because Play starts from the beginning.
  device->SetOffset(voice, 1.0f);
  // Advance moves the silent device and the sleep gives a real one time to play; both should end a
  // little past 1.0 s, short of the clip's 2 s.
  device->Advance(0.05f);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_GE(device->Offset(voice), 1.0f);
  EXPECT_LT(device->Offset(voice), 2.0f);
  device->Stop(voice);
  EXPECT_FALSE(device->IsPlaying(voice));
  EXPECT_FLOAT_EQ(device->Offset(voice), 0.0f);

  device->SetListenerGain(0.0f);
  EXPECT_FLOAT_EQ(device->ListenerGain(), 0.0f);
  device->SetListenerGain(1.0f);
  device->DestroyVoice(voice);
  device->DestroyBuffer(buffer);
}

// Music-length clips play through a refilled queue of chunks; the engine calls Advance once a
// frame. Run against OpenAL Soft's null output (ALSOFT_DRIVERS=null), which plays in real time.
TEST(OpenALAudioDeviceTest, ALongClipIsStreamedLoopingEndingAndRidingOutALongFrame) {
  std::unique_ptr<OpenALAudioDevice> device = OpenALAudioDevice::Open(nullptr);
  if (!device) GTEST_SKIP() << "no OpenAL device here";
  AudioClipPtr clip = Tone("song", 6.0f);
  const AudioBufferHandle buffer = device->CreateBuffer(*clip);
  ASSERT_NE(buffer, 0u);
  const VoiceHandle voice = device->CreateVoice();
  device->SetBuffer(voice, buffer);
  // Sleeps and calls Advance in 10 ms steps, so 400 becomes 40 short frames that keep the queue
  // refilled.
  auto frames = [&](int ms) {
    for (int i = 0; i < ms / 10; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      device->Advance(0.01f);
    }
  };

  device->SetLooping(voice, true);
  device->Play(voice);
  // 0.2 s before the end of the 6-second clip, so about 0.4 s of playing crosses the seam and ends
  // near 0.2 s.
  device->SetOffset(voice, 5.8f);
  EXPECT_NEAR(device->Offset(voice), 5.8f, 0.01f);
  const auto started = std::chrono::steady_clock::now();
  frames(400);
  // Sleeps overshoot on a busy machine: the bound is the time that really passed.
  const float waited = std::chrono::duration<float>(std::chrono::steady_clock::now() - started).count();
  EXPECT_TRUE(device->IsPlaying(voice));
  EXPECT_GT(device->Offset(voice), 0.05f) << "round the seam to the start";
  EXPECT_LT(device->Offset(voice), waited);

  device->SetLooping(voice, false);
  // The voice is still playing, so moving it is enough; 0.2 s remain and 500 ms are ample for it
  // to end.
  device->SetOffset(voice, 5.8f);
  frames(500);
  EXPECT_FALSE(device->IsPlaying(voice)) << "a one-shot stops at its end";
  EXPECT_FLOAT_EQ(device->Offset(voice), 0.0f);

  // A frame longer than the queue (a cold first load): it carries on where it ran dry.
  device->SetLooping(voice, true);
  device->Play(voice);
  // No Advance is called for 2.3 s, so nothing refills the queue.
  std::this_thread::sleep_for(std::chrono::milliseconds(2300));
  EXPECT_TRUE(device->IsPlaying(voice));
  frames(100);
  EXPECT_TRUE(device->IsPlaying(voice));
  // A restart from the beginning would read about 0.1 s here and fail; carrying on gives a
  // position of roughly 2 s or more.
  EXPECT_GT(device->Offset(voice), 1.9f);
  EXPECT_LT(device->Offset(voice), 3.0f);

  device->Stop(voice);
  EXPECT_FALSE(device->IsPlaying(voice));
  EXPECT_FLOAT_EQ(device->Offset(voice), 0.0f);
  device->DestroyBuffer(buffer);
  device->DestroyVoice(voice);
}
