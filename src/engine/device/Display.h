#pragma once
// Display: the window the game is shown in, as game code may ask for it.
//
//   auto& display = engine::Display::Get();
//   if (display.available()) display.SetFullscreen(!display.fullscreen());
//
// - available: a window exists. Headless runs have none: requests change nothing and the
//   size reads (0, 0).
// - SetFullscreen: desktop fullscreen (the screen's own mode, no mode switch) or back to the
//   window; false when refused (no window, or the system said no), and nothing changes.
// - size: the window's size in window coordinates (those of pointer events and the UI).
// The app installs the backend when it opens its window; the engine never opens one itself.
#include <memory>

#include <glm/vec2.hpp>

#include "engine/core/System.h"

namespace engine {

class DisplayBackend {
 public:
  virtual ~DisplayBackend() = default;
  virtual bool SetFullscreen(bool fullscreen) = 0;
  virtual bool fullscreen() const = 0;
  virtual glm::ivec2 size() const = 0;
  virtual void SetSize(glm::ivec2 size) = 0;
};

class Display : public System {
 public:
  static Display& Get();

  // nullptr removes the window (headless).
  void SetBackend(std::unique_ptr<DisplayBackend> backend) { backend_ = std::move(backend); }

  bool available() const { return backend_ != nullptr; }
  bool fullscreen() const { return backend_ && backend_->fullscreen(); }
  bool SetFullscreen(bool fullscreen) { return backend_ && backend_->SetFullscreen(fullscreen); }
  glm::ivec2 size() const { return backend_ ? backend_->size() : glm::ivec2(0); }
  void SetSize(glm::ivec2 size) {
    if (backend_) backend_->SetSize(size);
  }

 private:
  std::unique_ptr<DisplayBackend> backend_;
};

}  // namespace engine
