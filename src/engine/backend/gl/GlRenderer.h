#pragma once
// GlRenderer: the Renderer service on OpenGL 3.3 core. Needs the surface's GL context current
// for its whole life: create it after the window and let Engine::Reset() (or the app's
// shutdown) destroy it before the window goes.
//
//   auto window = Window::Create({}, &error);
//   Engine::Get().InstallService<Renderer>(std::make_unique<gl::GlRenderer>(*window));
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/backend/gl/GlMeshCache.h"
#include "engine/backend/gl/GlSceneRenderer.h"
#include "engine/backend/gl/GlTextureCache.h"
#include "engine/backend/gl/GlUiRenderer.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/RenderView.h"
#include "engine/render/Renderer.h"

namespace engine::gl {

class GlRenderer : public Renderer {
 public:
  explicit GlRenderer(RenderSurface& surface);
  ~GlRenderer() override;

  void Render() override;
  void EndFrame() override;

  void SubmitUi(UiDrawList list) override;
  glm::vec2 windowSize() const override;
  glm::ivec2 drawableSize() const override { return surface_.drawableSize(); }
  void RequestScreenshot(const std::string& path = {}) override {
    screenshotPath_ = path;
    screenshotPending_ = true;
  }
  const Image& lastScreenshot() const override { return lastScreenshot_; }
  Image CaptureFrame() override;
  const RenderStats& stats() const override { return stats_; }
  void HoldFrame() override { held_ = true; }
  // A scene loaded in the background is shown once its cameras' shader variants are compiled.
  float PrepareLoadedScene(const Scene& scene) override;
  bool preparesLoadedScenes() const override { return true; }

  // Times the shader compiler was handed back after a burst of programs linked.
  int shaderCompilerReleases() const { return compilerRelease_.releases(); }

  // "llvmpipe (LLVM 15...)", "Mesa Intel(R) ..." and the like.
  std::string rendererName() const;

 private:
  void DrawPendingUi();
  // The UI lists submitted so far, in drawing order.
  std::vector<const UiDrawList*> SortedUi() const;
  // The offscreen target the screen cameras draw into when the render scale is below 1.
  GLuint SceneTarget(glm::ivec2 size);
  glm::ivec4 ViewportPixels(const Camera& cam, glm::ivec2 target) const;
  // While a loaded scene is prepared, its cameras draw only batches of draw states not met
  // before, one at a time for up to kWarmSliceMilliseconds a frame, into a corner of their own
  // targets (the same formats as their real frames) under the loading screen.
  void WarmSlice(glm::ivec2 screen, GLuint screenFbo);
  // One such slice over the gathered cameras (only those drawing to the window when
  // `screenOnly`, as behind a cover): the draw states drawn, those left, the cameras that drew.
  struct WarmCount {
    int drawn = 0, left = 0, cameras = 0;
  };
  WarmCount WarmCameras(glm::ivec2 screen, GLuint screenFbo, bool screenOnly);
  // Uploads the meshes and pictures of a view (known ones cost a lookup).
  void UploadView(const RenderView& view);
  // Behind a cover with nothing left to warm, the cameras' views are looked at again this often.
  static constexpr long long kWarmEvery = 30;
  int coverWarmLeft_ = -1;  // draw states the last covered slice left; -1 before the first
  std::set<uint32_t> warmedStates_;
  int warmLoad_ = -1;       // the scene load the counts below are for
  int warmedThisLoad_ = 0;  // draw states compiled for it so far
  int warmLeft_ = -1;       // still to compile after the last slice

  RenderSurface& surface_;
  GlMeshCache meshes_;
  GlTextureCache textures_;
  GlSceneRenderer scene_;
  GlUiRenderer ui_;
  RenderScene gathered_;
  RenderView view_;
  ShadowCasterHistory shadowCasters_;
  std::vector<UiDrawList> pendingUi_;
  std::string screenshotPath_;
  bool screenshotPending_ = false;
  bool held_ = false;  // HoldFrame: this frame is not drawn
  Image lastScreenshot_;
  RenderStats stats_;
  MaterialPtr fallback_;
  GlFramebuffer sceneFbo_;
  GlTexture sceneColor_;
  GlRenderbuffer sceneDepth_;
  glm::ivec2 sceneSize_{0};
  long long coveredFrames_ = 0;
  long long frames_ = 0;
  bool reportedGlError_ = false;
  ShaderCompilerRelease compilerRelease_;
};

}  // namespace engine::gl
