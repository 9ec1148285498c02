#pragma once
// RenderSurface: what a renderer draws into: a window with a GL context (backend/sdl/Window),
// seen only through the sizes and the present call, so the GL code needs no SDL.
#include <glm/vec2.hpp>

namespace engine {

class RenderSurface {
 public:
  virtual ~RenderSurface() = default;
  // In window coordinates (the ones pointer events and the UI use).
  virtual glm::ivec2 windowSize() const = 0;
  // In pixels of the back buffer (larger than windowSize on HiDPI screens).
  virtual glm::ivec2 drawableSize() const = 0;
  // Shows the back buffer and waits for the next frame's slot (vsync or the frame limiter).
  virtual void Present() = 0;
};

}  // namespace engine
