// The state's `perf` field: the last frame's wall-clock time and the longest frame since the
// snapshot before; and --frame-log, every frame's time with the scene loads marked.
#include <gtest/gtest.h>
#include "AppTestFixture.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"

namespace {

// Makes one chosen frame long, and may ask for a scene load in another.
struct SlowFrame : engine::Behaviour {
  long long frame = -1;
  long long loadAt = -1;
  void Update() override {
    if (engine::Time::frameCount() == frame) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    if (engine::Time::frameCount() == loadAt) engine::Engine::Get().scenes().LoadSceneAsync(1);
  }
};

class PerfStateTest : public AppTest {
 protected:
  std::vector<nlohmann::json> Snapshots(const std::string& script, long long slowFrame) {
    const int status = RunScript(script, [slowFrame] {
      engine::Engine::Get().scenes().Register(0, "test", [slowFrame](engine::Scene&) {
        engine::GameObject::Create("slow")->AddComponent<SlowFrame>()->frame = slowFrame;
      });
    });
    EXPECT_EQ(status, 0) << err_.str();
    std::vector<nlohmann::json> out;
    std::istringstream lines(out_.str());
    for (std::string line; std::getline(lines, line);)
      if (!line.empty() && line.front() == '{') out.push_back(nlohmann::json::parse(line)["perf"]);
    return out;
  }
};

TEST_F(PerfStateTest, TheLongestFrameIsReportedOnceAndTheLastFrameAlways) {
  const std::vector<nlohmann::json> perf = Snapshots("frames 5\nstate\nstate\nframes 2\nstate\n", 3);
  ASSERT_EQ(perf.size(), 3u);
  for (const auto& p : perf) ASSERT_TRUE(p.is_object()) << p;
  // The third of the first five frames slept 200 ms; the fifth did not.
  EXPECT_GE(perf[0]["maxFrameMs"].get<double>(), 200.0);
  EXPECT_LT(perf[0]["frameMs"].get<double>(), 200.0);
  EXPECT_GE(perf[0]["frameMs"].get<double>(), 0.0);
  // No frame ran between the first two snapshots.
  EXPECT_EQ(perf[1]["maxFrameMs"].get<double>(), 0.0);
  EXPECT_EQ(perf[1]["frameMs"], perf[0]["frameMs"]);
  // Two quick frames: the longest is one of them, not the slow one before.
  EXPECT_LT(perf[2]["maxFrameMs"].get<double>(), 200.0);
  EXPECT_GE(perf[2]["maxFrameMs"].get<double>(), perf[2]["frameMs"].get<double>());
}

TEST_F(PerfStateTest, TheFrameLogHasEveryFrameWithItsTimeAndTheLoadsMarked) {
  options_.frameLog = (dir_ / "frames.log").string();
  std::filesystem::create_directories(dir_);
  const int status = RunScript("frames 12\n", [] {
    auto& scenes = engine::Engine::Get().scenes();
    scenes.Register(0, "test", [](engine::Scene&) {
      auto* slow = engine::GameObject::Create("slow")->AddComponent<SlowFrame>();
      slow->frame = 3;
      slow->loadAt = 5;
    });
    scenes.Register(1, "next", [](engine::Scene&) { engine::GameObject::Create("next"); });
  });
  ASSERT_EQ(status, 0) << err_.str();

  struct Line {
    long long frame;
    double ms;
    int loading;
  };
  std::vector<Line> lines;
  std::ifstream in(options_.frameLog);
  for (Line l; in >> l.frame >> l.ms >> l.loading;) lines.push_back(l);
  ASSERT_GE(lines.size(), 12u);
  for (size_t i = 1; i < lines.size(); ++i) ASSERT_EQ(lines[i].frame, lines[i - 1].frame + 1);
  for (const Line& l : lines) {
    EXPECT_EQ(l.ms >= 200.0, l.frame == 3) << "frame " << l.frame << ": " << l.ms << " ms";
    // The frame that asked for the load is part of it; the scene's own frames afterwards are not.
    if (l.frame == 5) {
      EXPECT_EQ(l.loading, 1);
    } else if (l.frame == 2 || l.frame == 3 || l.frame >= 10) {
      EXPECT_EQ(l.loading, 0) << "frame " << l.frame;
    }
  }
}

}  // namespace
