#pragma once
// Stands in for the window's renderer in tests: draws nothing, but its presence makes the
// game behave as in a window (pictures painted ahead, bakes behind the menus).
#include <string>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

class NoDrawingRenderer : public engine::Renderer {
 public:
  void SubmitUi(engine::UiDrawList) override {}
  glm::vec2 windowSize() const override { return {1280, 720}; }
  glm::ivec2 drawableSize() const override { return {1280, 720}; }
  void RequestScreenshot(const std::string&) override {}
  const engine::Image& lastScreenshot() const override { return none_; }
  engine::Image CaptureFrame() override { return {}; }
  const engine::RenderStats& stats() const override { return stats_; }
  void HoldFrame() override {}

 private:
  engine::Image none_;
  engine::RenderStats stats_;
};
