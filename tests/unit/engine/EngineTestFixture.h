#pragma once
// The ground most engine tests stand on: a fresh engine with an empty scene loaded, frames
// stepped at 60 per second, and a data folder of the running test's own when one is needed.
// Tests that need more (a service, a backend) extend SetUp and call EngineTest::SetUp() first.
// BareEngineTest is the same without the scene, for tests of what runs before or between
// scenes, or that must install something before the scene loads.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <system_error>

#include "ScratchDir.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

class BareEngineTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Engine::Reset(); }
  void TearDown() override {
    engine::Engine::Reset();
    if (!dataDir_.empty()) {
      std::error_code ignored;
      std::filesystem::remove_all(dataDir_, ignored);
    }
  }

  static void LoadEmptyScene(int index = 0) {
    engine::Engine::Get().scenes().Register(index, "empty", [](engine::Scene&) {});
    engine::Engine::Get().scenes().LoadScene(index);
  }
  static void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) engine::Engine::Get().Frame(dt);
  }
  static void Frame(float dt = 1.0f / 60.0f) { Frames(1, dt); }
  // Rounded, so that Seconds(1 / 60.0f) is one frame.
  static void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0f))); }

  // An empty folder for this test alone, made on first use and removed after the test.
  const std::filesystem::path& DataDir() {
    if (dataDir_.empty()) {
      dataDir_ = ScratchDirFor("engine-test");
      std::filesystem::remove_all(dataDir_);
      std::filesystem::create_directories(dataDir_);
    }
    return dataDir_;
  }

 private:
  std::filesystem::path dataDir_;
};

class EngineTest : public BareEngineTest {
 protected:
  void SetUp() override {
    BareEngineTest::SetUp();
    LoadEmptyScene();
  }
};
