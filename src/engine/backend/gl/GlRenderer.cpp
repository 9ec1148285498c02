#include "engine/backend/gl/GlRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Fonts.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/UiCoverage.h"
#include "engine/render/VariantWarmUp.h"
#include "engine/core/Log.h"

namespace engine::gl {

GlRenderer::GlRenderer(RenderSurface& surface)
    : surface_(surface), scene_(meshes_, textures_), ui_(textures_), fallback_(Material::Lit({0.8f, 0.8f, 0.8f, 1})) {}

GlRenderer::~GlRenderer() = default;

std::string GlRenderer::rendererName() const {
  const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return r ? r : "";
}

glm::vec2 GlRenderer::windowSize() const { return glm::vec2(surface_.windowSize()); }

void GlRenderer::SubmitUi(UiDrawList list) { pendingUi_.push_back(std::move(list)); }

glm::ivec4 GlRenderer::ViewportPixels(const Camera& cam, glm::ivec2 target) const {
  // Camera viewports are normalised with the origin at the top-left; GL counts from the bottom.
  glm::vec4 v = glm::clamp(cam.viewport, glm::vec4(0.0f), glm::vec4(1.0f));
  int x0 = int(std::lround(v.x * target.x)), x1 = int(std::lround(std::min(v.x + v.z, 1.0f) * target.x));
  int y0 = int(std::lround(v.y * target.y)), y1 = int(std::lround(std::min(v.y + v.w, 1.0f) * target.y));
  return {x0, target.y - y1, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void GlRenderer::Render() {
  // A screenshot and a scene's preparation need the frame drawn: they override a hold.
  if (held_ && (screenshotPending_ || Engine::Get().scenes().preparingScene())) held_ = false;
  if (held_) return;
  stats_ = {};
  RenderSettings& settings = RenderSettings::Get();
  gathered_.Gather();
  shadowCasters_.BeginFrame();
  // The UI submitted so far is drawn over the 3D view: when it hides the whole window, the
  // cameras drawing to the window are skipped (those drawing into textures still run: the
  // UI may show their pictures).
  const bool hidden = FindWindowCover(SortedUi(), windowSize()).covered;
  stats_.windowCovered = hidden;
  // Behind a cover (the splash, an opaque screen) the screen cameras compile what they show a
  // slice at a time, so the frame the cover lifts compiles nothing. Never in the first covered
  // frame, which is often the first frame of all; once all is warm, only now and then a check.
  coveredFrames_ = hidden ? coveredFrames_ + 1 : 0;
  const bool warm = hidden && coveredFrames_ >= 2 && (coverWarmLeft_ != 0 || coveredFrames_ % kWarmEvery == 2);
  glm::ivec2 drawable = surface_.drawableSize();
  float scale = std::clamp(settings.renderScale, 0.25f, 1.0f);
  glm::ivec2 screen = drawable;
  GLuint screenFbo = 0;
  if (scale < 1.0f && drawable.x > 0 && drawable.y > 0) {
    screen = glm::max(glm::ivec2(glm::round(glm::vec2(drawable) * scale)), glm::ivec2(1));
    screenFbo = SceneTarget(screen);
  }

  if (Engine::Get().scenes().preparingScene()) {
    // The loading screen shows while the scene just loaded compiles what its cameras draw.
    if (!hidden) {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      glViewport(0, 0, drawable.x, drawable.y);
      glDisable(GL_SCISSOR_TEST);
      glClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    WarmSlice(screen, screenFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    DrawPendingUi();
    return;
  }

  // Whatever no camera covers starts black.
  bool covered = hidden;
  for (Camera* cam : gathered_.cameras)
    if (!cam->targetTexture && !cam->warmUpOnly && cam->viewport == glm::vec4(0, 0, 1, 1) &&
        (cam->clearFlags == CameraClear::Skybox || cam->clearFlags == CameraClear::SolidColor))
      covered = true;
  if (!covered) {
    glBindFramebuffer(GL_FRAMEBUFFER, screenFbo);
    glViewport(0, 0, screen.x, screen.y);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  int culledEverywhere = 0, drawnCameras = 0;
  bool drewScreen = false;
  if (warm) {
    const WarmCount c = WarmCameras(screen, screenFbo, true);
    coverWarmLeft_ = c.left;
    stats_.cameras += c.cameras;
  }
  for (Camera* cam : gathered_.cameras) {
    glm::ivec2 target = screen;
    GLuint fbo = screenFbo;
    if ((hidden && !cam->targetTexture) || cam->warmUpOnly) continue;
    drewScreen |= !cam->targetTexture && !hidden;
    GlTextureEntry* picture = nullptr;
    if (cam->targetTexture) {
      GlTextureEntry& e = textures_.Target(cam->targetTexture);
      if (e.drawnFrame >= 0 && frames_ - e.drawnFrame < std::max(cam->renderInterval, 1)) continue;
      picture = &e;
      target = {e.width, e.height};
      fbo = e.framebuffer.get();
    }
    glm::ivec4 vp = ViewportPixels(*cam, target);
    if (vp.z <= 0 || vp.w <= 0) continue;
    view_.Build(gathered_, *cam, glm::vec2(target), settings.EffectiveShadowDistance(), settings.shadowResolution,
                fallback_.get(), &shadowCasters_);
    scene_.RenderShadowMap(view_, settings, stats_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(vp.x, vp.y, vp.z, vp.w);
    glEnable(GL_SCISSOR_TEST);
    glScissor(vp.x, vp.y, vp.z, vp.w);
    glDepthMask(GL_TRUE);
    GLbitfield clear = 0;
    bool sky = settings.skybox && settings.skybox->shader == ShaderKind::Sky;
    switch (cam->clearFlags) {
      case CameraClear::Skybox:
        // The sky pass paints every uncovered pixel, so only a missing sky needs a colour clear.
        clear = GL_DEPTH_BUFFER_BIT | (sky ? 0 : GL_COLOR_BUFFER_BIT);
        break;
      case CameraClear::SolidColor: clear = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT; break;
      case CameraClear::DepthOnly: clear = GL_DEPTH_BUFFER_BIT; break;
      case CameraClear::Nothing: break;
    }
    const glm::vec4& bg = cam->backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, bg.a);
    if (clear) glClear(clear);
    glDisable(GL_SCISSOR_TEST);
    scene_.Draw(view_, gathered_, settings, vp, stats_);
    if (picture) picture->drawnFrame = frames_;
    ++stats_.cameras;
    ++drawnCameras;
    stats_.localLights = int(view_.localLights.size());
    culledEverywhere = drawnCameras == 1 ? view_.culled : std::min(culledEverywhere, view_.culled);
  }
  stats_.culled = culledEverywhere;
  if (screenFbo && drewScreen) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, screenFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, screen.x, screen.y, 0, 0, drawable.x, drawable.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    ++stats_.drawCalls;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  DrawPendingUi();
}

GLuint GlRenderer::SceneTarget(glm::ivec2 size) {
  if (sceneFbo_ && sceneSize_ == size) return sceneFbo_.get();
  sceneSize_ = size;
  sceneColor_ = MakeTexture();
  glBindTexture(GL_TEXTURE_2D, sceneColor_.get());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  sceneDepth_ = MakeRenderbuffer();
  glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_.get());
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
  sceneFbo_ = MakeFramebuffer();
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_.get());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor_.get(), 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_.get());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return sceneFbo_.get();
}

std::vector<const UiDrawList*> GlRenderer::SortedUi() const {
  std::vector<const UiDrawList*> lists;
  for (const UiDrawList& l : pendingUi_) lists.push_back(&l);
  std::stable_sort(lists.begin(), lists.end(),
                   [](const UiDrawList* a, const UiDrawList* b) { return a->sortingOrder < b->sortingOrder; });
  return lists;
}

float GlRenderer::PrepareLoadedScene(const Scene&) {
  if (warmLoad_ != Engine::Get().scenes().loadCount() || warmLeft_ < 0) return 0.0f;  // no slice drawn yet
  if (warmLeft_ == 0) return 1.0f;
  return float(warmedThisLoad_) / float(warmedThisLoad_ + warmLeft_);
}

void GlRenderer::WarmSlice(glm::ivec2 screen, GLuint screenFbo) {
  const int load = Engine::Get().scenes().loadCount();
  if (warmLoad_ != load) {
    warmLoad_ = load;
    warmedThisLoad_ = 0;
  }
  const WarmCount c = WarmCameras(screen, screenFbo, false);
  warmedThisLoad_ += c.drawn;
  warmLeft_ = c.left;
}

GlRenderer::WarmCount GlRenderer::WarmCameras(glm::ivec2 screen, GLuint screenFbo, bool screenOnly) {
  RenderSettings& settings = RenderSettings::Get();
  // llvmpipe compiles a variant inside the draw call that first needs it, so the clock says
  // what each one cost: with the driver's shader cache warm a frame takes them all, cold one
  // or a few.
  using Clock = std::chrono::steady_clock;
  const auto begun = Clock::now();
  const auto since = [](Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
  };
  double lastDraw = 0.0;
  WarmCount count;
  const Material* sky = settings.skybox.get();
  // The cameras of what shows first come first; the off-stage previews after them.
  std::vector<Camera*> cameras;
  for (Camera* cam : gathered_.cameras)
    if (!cam->warmUpOnly && !(screenOnly && cam->targetTexture)) cameras.push_back(cam);
  for (Camera* cam : gathered_.cameras)
    if (cam->warmUpOnly) cameras.push_back(cam);
  for (Camera* cam : cameras) {
    const int drawnBefore = count.drawn;
    glm::ivec2 target = screen;
    GLuint fbo = screenFbo;
    WarmTargetKind kind = screenFbo ? WarmTargetKind::SceneTexture : WarmTargetKind::Window;
    if (cam->targetTexture) {
      GlTextureEntry& e = textures_.Target(cam->targetTexture);
      target = {e.width, e.height};
      fbo = e.framebuffer.get();
      kind = WarmTargetKind::RenderTexture;
    }
    const glm::ivec4 vp = ViewportPixels(*cam, target);
    if (vp.z <= 0 || vp.w <= 0) continue;
    view_.Build(gathered_, *cam, glm::vec2(target), settings.EffectiveShadowDistance(), settings.shadowResolution,
                fallback_.get());
    const bool shadowsOn = view_.shadow.enabled && gathered_.mainLight >= 0 &&
                           gathered_.lights[gathered_.mainLight].light->shadowStrength > 0.0f;
    // The sky's variants (with sun, with stars) are draw states of their own, drawn with any batch.
    bool skyNew = false;
    uint32_t skyKey = 0;
    if (cam->clearFlags == CameraClear::Skybox && sky && sky->shader == ShaderKind::Sky) {
      skyKey = 1u << 24 | uint32_t(sky->sky.sun) | uint32_t(sky->sky.stars > 0.0f) << 1 | uint32_t(kind) << 2;
      skyNew = !warmedStates_.count(skyKey);
    }
    RenderView all;
    all.camera = view_.camera;
    all.opaque = std::move(view_.opaque);
    all.transparent = std::move(view_.transparent);
    // One caster is enough for the shadow pass's own program (with no history every caster
    // counts as moving).
    for (std::vector<DrawBatch>* casters : {&view_.shadow.batches, &view_.shadow.moving})
      if (casters->size() > 1) casters->erase(casters->begin() + 1, casters->end());
    bool shadowDrawn = false;
    for (;;) {
      if (!WarmAnother(count.drawn, since(begun), lastDraw)) {
        const int left = PickUnwarmed(all, shadowsOn, kind, warmedStates_, 0).left + (skyNew ? 1 : 0);
        count.left += left;
        // The slice that drew this view's last new state uploads the rest of it as well: no
        // later slice may come (the load ends once nothing is left).
        if (left == 0 && !cam->warmUpOnly) UploadView(all);
        break;
      }
      WarmPick pick = PickUnwarmed(all, shadowsOn, kind, warmedStates_, 1);
      if (pick.picked == 0 && !skyNew) {
        // Every state of this view is warm: its other meshes and pictures are uploaded here
        // too, so the first real frame meets nothing new (known ones cost a lookup). An
        // off-stage preview is never drawn for real: its pictures stay off the GPU.
        if (!cam->warmUpOnly) UploadView(all);
        break;
      }
      if (skyNew) warmedStates_.insert(skyKey);
      skyNew = false;
      view_.opaque = std::move(pick.opaque);
      view_.transparent = std::move(pick.transparent);
      if (!shadowDrawn) scene_.RenderShadowMap(view_, settings, stats_);
      shadowDrawn = true;
      // A corner of the camera's own target: the same formats as its real frame, and whatever
      // covers the window (the loading screen, the splash) is drawn over it.
      glBindFramebuffer(GL_FRAMEBUFFER, fbo);
      const glm::ivec4 corner{0, 0, std::min(target.x, 4), std::min(target.y, 4)};
      glEnable(GL_SCISSOR_TEST);
      glScissor(corner.x, corner.y, corner.z, corner.w);
      glDepthMask(GL_TRUE);
      glClear(GL_DEPTH_BUFFER_BIT);
      glDisable(GL_SCISSOR_TEST);
      const auto drawBegun = Clock::now();
      scene_.Draw(view_, gathered_, settings, corner, stats_);
      lastDraw = since(drawBegun);
      ++count.drawn;
    }
    if (count.drawn > drawnBefore) ++count.cameras;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return count;
}

void GlRenderer::UploadView(const RenderView& view) {
  for (const std::vector<DrawBatch>* batches : {&view.opaque, &view.transparent})
    for (const DrawBatch& b : *batches) {
      meshes_.Get(b.renderer->mesh);
      textures_.Get(b.material->texture);
    }
}

void GlRenderer::DrawPendingUi() {
  if (pendingUi_.empty()) return;
  std::vector<const UiDrawList*> lists = SortedUi();
  // What an opaque full-window shape hides is not drawn.
  const UiCover cover = FindWindowCover(lists, windowSize());
  glm::ivec2 drawable = surface_.drawableSize();
  glm::ivec2 window = surface_.windowSize();
  float scale = window.x > 0 ? float(drawable.x) / float(window.x) : 1.0f;
  ui_.Draw(lists, cover.list, cover.command, drawable, scale, Fonts::Get().atlas(), stats_);
  pendingUi_.clear();
}

Image GlRenderer::CaptureFrame() {
  glm::ivec2 size = surface_.drawableSize();
  Image img(size.x, size.y);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels().data());
  img.FlipVertically();
  // The window is opaque whatever alpha the blending left behind.
  for (size_t i = 3; i < img.pixels().size(); i += 4) img.pixels()[i] = 255;
  return img;
}

void GlRenderer::EndFrame() {
  if (held_) {
    held_ = false;
    pendingUi_.clear();
    return;
  }
  DrawPendingUi();
  if (screenshotPending_) {
    lastScreenshot_ = CaptureFrame();
    if (!screenshotPath_.empty() && !lastScreenshot_.SavePng(screenshotPath_))
      log::Writef(log::Level::Error, "render", "cannot write the screenshot %s", screenshotPath_.c_str());
    screenshotPath_.clear();
    screenshotPending_ = false;
  }
  // A GL error is a bug of ours; name it once instead of flooding the log every frame.
  if (GLenum err = glGetError(); err != GL_NO_ERROR && !reportedGlError_) {
    log::Writef(log::Level::Error, "render", "GL error 0x%x in frame %lld", err, frames_);
    reportedGlError_ = true;
  }
  surface_.Present();
  compilerRelease_.EndFrame(std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count());
  if (++frames_ % 120 == 0) {
    meshes_.Collect();
    textures_.Collect();
  }
}

}  // namespace engine::gl
