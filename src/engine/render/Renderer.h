#pragma once
// Renderer: the service that draws each frame. Installed by the app when it opens a window
// (the GL backend's GlRenderer); headless runs have none, so code that submits UI or asks for
// screenshots checks Renderer::Find() first.
//
// - Render(): every enabled camera (render-texture cameras first, then by depth), then the UI
//   draw lists submitted so far this frame.
// - EndFrame(): the lists submitted after Render (the immediate-mode GUI pass), a pending
//   screenshot, and then present.
//
// - HoldFrame(): the coming frame is neither drawn nor presented (the window keeps the last
//   picture, the lists submitted for it are dropped, the stats stay those of the last drawn
//   frame). A pending screenshot overrides it. For scripts that only look at the end of a wait.
//
//   if (Renderer* r = Renderer::Find()) r->SubmitUi(std::move(list));
//   if (Renderer* r = Renderer::Find()) r->RequestScreenshot("test-artifacts/menu.png");
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/System.h"
#include "engine/render/Image.h"
#include "engine/render/UiDrawList.h"

namespace engine {

struct RenderStats {
  int cameras = 0;
  int drawCalls = 0;  // every draw call of the frame, shadows and UI included
  int instances = 0;  // mesh instances drawn by the cameras (shadows not counted)
  int triangles = 0;
  int culled = 0;       // renderers outside every camera's view
  int localLights = 0;  // point and spot lights in use by the last camera
  int particles = 0;
  int uiDrawCalls = 0;
  int staticShadowDraws = 0;    // times the still casters' shadow map was drawn anew this frame
  int movingShadowBatches = 0;  // batches of moving casters drawn over it
  bool windowCovered = false;   // an opaque full-window UI shape hid the 3D view: no screen camera drew
};

class Renderer : public System {
 public:
  // Drawing comes after every other service's hooks.
  Phase phase() const override { return Phase::Render; }

  // Queues a UI draw list for this frame. Lists draw over the 3D view in ascending
  // sortingOrder, in submission order among equals; they are dropped after the frame.
  virtual void SubmitUi(UiDrawList list) = 0;
  // The size the UI lays out in (window coordinates) and the pixels behind it.
  virtual glm::vec2 windowSize() const = 0;
  virtual glm::ivec2 drawableSize() const = 0;
  // Captures the finished frame at the next EndFrame, before it is shown, into
  // lastScreenshot() and, given a path, into a PNG file there.
  virtual void RequestScreenshot(const std::string& path = {}) = 0;
  virtual const Image& lastScreenshot() const = 0;
  // Reads back what has been drawn so far this frame (tests, screenshots).
  virtual Image CaptureFrame() = 0;
  virtual const RenderStats& stats() const = 0;
  virtual void HoldFrame() = 0;

  static Renderer* Find();
};

}  // namespace engine
