#pragma once
// A fresh engine with an empty scene and a window of a chosen size, for the UI tests.
#include <gtest/gtest.h>

#include "EngineTestFixture.h"
#include "engine/ui/UiSystem.h"

class UiTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SetWindow({1920.0f, 1080.0f});
  }
  static void SetWindow(glm::vec2 size) {
    engine::UiSystem& ui = engine::Engine::Get().Service<engine::UiSystem>();
    ui.SetScreenSize(size);
    ui.Layout();
  }
};
