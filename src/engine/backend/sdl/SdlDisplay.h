#pragma once
// SdlDisplay: the display backend of a windowed run, over the game's SDL window.
#include "engine/device/Display.h"

namespace engine {

class Window;

class SdlDisplay final : public DisplayBackend {
 public:
  explicit SdlDisplay(Window& window) : window_(window) {}
  bool SetFullscreen(bool fullscreen) override;
  bool fullscreen() const override;
  glm::ivec2 size() const override;
  void SetSize(glm::ivec2 size) override;

 private:
  Window& window_;
};

}  // namespace engine
