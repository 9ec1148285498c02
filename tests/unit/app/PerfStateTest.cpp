// The state's `perf` field: the last frame's wall-clock time and the longest frame since the
// snapshot before.
#include <gtest/gtest.h>
#include "AppTestFixture.h"

#include <chrono>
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

// Makes one chosen frame long.
struct SlowFrame : engine::Behaviour {
  long long frame = -1;
  void Update() override {
    if (engine::Time::frameCount() == frame) std::this_thread::sleep_for(std::chrono::milliseconds(200));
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

}  // namespace
