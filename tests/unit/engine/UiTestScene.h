#pragma once
// A fresh engine with an empty scene and a window of a chosen size, for the UI tests.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiSystem.h"

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Reset();
    engine::Engine::Get().scenes().Register(0, "ui", [](engine::Scene&) {});
    engine::Engine::Get().scenes().LoadScene(0);
    SetWindow({1920.0f, 1080.0f});
  }
  void TearDown() override { engine::Engine::Reset(); }
  static void SetWindow(glm::vec2 size) {
    engine::UiSystem& ui = engine::Engine::Get().Service<engine::UiSystem>();
    ui.SetScreenSize(size);
    ui.Layout();
  }
  static void Frame(float dt = 1.0f / 60.0f) { engine::Engine::Get().Frame(dt); }
};
