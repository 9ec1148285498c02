#pragma once
// Window: the game's SDL window with an OpenGL 3.3 core context. Resizable and HiDPI-aware
// (the drawable may have more pixels than the window has coordinates), 1280x720 by default.
// Present() swaps with vsync where the driver offers it and otherwise keeps the frame rate at
// frameLimit with a sleep, so the game runs at 60 frames a second as on a phone.
//
// The event pump belongs to the input backend; the window only needs SDL's video subsystem,
// which it starts and stops itself.
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/RenderSurface.h"

struct SDL_Window;

namespace engine {

struct WindowDef {
  std::string title;  // the app's window title (AppInfo) when empty
  int width = 1280;
  int height = 720;
  bool resizable = true;
  bool highDpi = true;
  bool vsync = true;
  int frameLimit = 60;  // frames per second when vsync does not hold the pace; 0: unlimited
  bool hidden = false;
};

class Window : public RenderSurface {
 public:
  // Nullptr (and `error` saying why) when no window or GL 3.3 context can be made.
  static std::unique_ptr<Window> Create(const WindowDef& def = {}, std::string* error = nullptr);
  // The slow half of Create that needs no window size: SDL's video subsystem (the display
  // connection) and the GL library with its driver. A caller with work of its own runs this
  // first, that work on a worker meanwhile, then Create, which takes what this made (and does
  // it itself when not done). False, with `error`, when no display answers.
  static bool PrepareDisplay(std::string* error = nullptr);
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  glm::ivec2 windowSize() const override;
  glm::ivec2 drawableSize() const override;
  void Present() override;

  void SetVsync(bool on);
  bool vsync() const { return vsync_; }
  void SetFrameLimit(int fps) { frameLimit_ = fps; }
  int frameLimit() const { return frameLimit_; }
  void SetSize(int width, int height);
  // The smallest size the player can drag the window to (a smaller window grows to it).
  void SetMinimumSize(int width, int height);
  void SetTitle(const std::string& title);

  SDL_Window* sdlWindow() const { return window_; }
  uint32_t id() const;

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool vsync_ = false;
  int frameLimit_ = 60;
  double nextFrame_ = 0.0;
};

}  // namespace engine
