// Background renders asked for at start-up wait until the first frame has been presented; once
// a frame is out they start at once, on a thread below the frames' priority.
#include <gtest/gtest.h>

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/null/NullAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include "EngineTestFixture.h"

using namespace engine;

namespace {

class AudioFirstFrameTest : public BareEngineTest {
 protected:
  // Shared rather than a plain member because each generator keeps its own copy of the pointer, so
  // a render still running on another thread has a live counter to write to even after the fixture
  // is gone.
  std::shared_ptr<std::atomic<int>> renders = std::make_shared<std::atomic<int>>(0);
  AudioSource* source = nullptr;

  // The device goes in before the scene loads, as at start-up.
  void SetUp() override {
    BareEngineTest::SetUp();
    // InBackground is what lets Play return while the clip is still unrendered, which is the
    // waiting state these tests look at.
    Engine::Get().Service<Audio>().UseDevice(std::make_unique<NullAudioDevice>(), Audio::Loading::InBackground);
    LoadEmptyScene();
    GameObject::Create("Main Camera")->AddComponent<AudioListener>();
    source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    // The counted clips last 800 / 8000 = 0.1 s, as long as one Frame(0.1f), so a one-shot could
    // already have ended when isPlaying is checked.
    source->SetLoop(true);  // as the music does
  }

  AudioClipPtr Counted(const char* name) {
    // A local copy, since naming the member in the lambda would capture this instead of the
    // counter.
    auto count = renders;
    return AudioClip::Deferred(name, 1, 8000, 800, [count] {
      ++*count;
      return std::vector<int16_t>(800, 500);
    });
  }
  // Polls once a millisecond and gives up at the limit, so a render that never starts fails the
  // test instead of hanging it.
  static bool ReadyWithin(const AudioClipPtr& clip, std::chrono::seconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!clip->IsReady()) {
      if (std::chrono::steady_clock::now() > until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
};

}  // namespace

TEST_F(AudioFirstFrameTest, MusicAskedForBeforeTheFirstFrameRendersOnlyAfterItAndThenPlays) {
  AudioClipPtr theme = Counted("theme");
  source->SetClip(theme);
  source->Play();
  EXPECT_TRUE(source->isWaitingForClip());
  // Long enough for a render that had been started to have run.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(*renders, 0) << "nothing renders while start-up works towards the first frame";

  Frame(0.1f);  // the first frame: drawn and presented
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(*renders, 0) << "the first frame itself is not shared with the render";

  // The count was still 0 after the first frame and its pause, so the render is let go by this
  // second frame at the earliest.
  Frame(0.1f);
  ASSERT_TRUE(ReadyWithin(theme, std::chrono::seconds(10)));
  EXPECT_EQ(*renders, 1);
  // A finished render alone does not end the wait; the source takes up the clip during a frame.
  Frame(0.1f);
  EXPECT_FALSE(source->isWaitingForClip());
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(Engine::Get().Service<Audio>().nullDevice()->ClipName(source->voice()), "theme");
}

TEST_F(AudioFirstFrameTest, OnceAFrameIsOutARenderStartsWithoutWaitingForAnother) {
  // Presented before the clip is even created, and no Frame follows Play, so the render has to
  // start from Play itself.
  Frame(0.1f);
  AudioClipPtr later = Counted("later");
  source->SetClip(later);
  source->Play();
  EXPECT_TRUE(ReadyWithin(later, std::chrono::seconds(10))) << "no further frame is needed";
  EXPECT_EQ(*renders, 1);
}

#ifdef __linux__
TEST_F(AudioFirstFrameTest, ABackgroundRenderRunsBelowTheFramesPriority) {
  Frame(0.1f);
  // On Linux the nice value belongs to the thread, so passing a thread id reads this thread alone.
  const int frames = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
  // Outside the nice range of -20 to 19, so a generator that never stored its value fails the
  // comparison below.
  auto seen = std::make_shared<std::atomic<int>>(-100);
  AudioClipPtr clip = AudioClip::Deferred("low", 1, 8000, 800, [seen] {
    *seen = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    return std::vector<int16_t>(800, 0);
  });
  source->SetClip(clip);
  source->Play();
  ASSERT_TRUE(ReadyWithin(clip, std::chrono::seconds(10)));
  // A higher nice value means a lower priority. The max covers a test process that was itself
  // started at a higher nice value than the background one.
  EXPECT_GE(*seen, std::max(frames, AudioClip::kBackgroundNice));
  EXPECT_EQ(getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())), frames) << "the frames' thread is untouched";
}
#endif
