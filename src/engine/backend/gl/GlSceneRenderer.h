#pragma once
// GlSceneRenderer: draws one camera's RenderView into the bound framebuffer: the shadow map of
// the main light, opaque batches (instanced, sorted by state), the sky at the far plane (so it
// shades only pixels nothing covers), transparent batches back to front, then particles.
#include <map>
#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/backend/gl/GlHandle.h"
#include "engine/backend/gl/GlMeshCache.h"
#include "engine/backend/gl/GlProgram.h"
#include "engine/backend/gl/GlTextureCache.h"
#include "engine/render/Material.h"
#include "engine/render/RenderView.h"

namespace engine {
class RenderSettings;
struct RenderStats;
}  // namespace engine

namespace engine::gl {

class GlSceneRenderer {
 public:
  GlSceneRenderer(GlMeshCache& meshes, GlTextureCache& textures);

  // Renders the view's shadow map; call before binding the camera's target. The still casters
  // are drawn only when the view's staticKey changes; the moving ones every frame over a copy.
  void RenderShadowMap(const RenderView& view, const RenderSettings& settings, RenderStats& stats);
  // Draws into the bound framebuffer; `viewport` in GL pixels (x, y from the bottom, w, h).
  void Draw(const RenderView& view, const RenderScene& scene, const RenderSettings& settings,
            const glm::ivec4& viewport, RenderStats& stats);

 private:
  // A variant of the mesh shader with only the features a batch needs.
  struct MeshProgram {
    GlProgram program;
    bool lit = false;
    bool reflect = false;
    int lights = 0;          // local light slots
    uint64_t viewStamp = 0;  // the view whose uniforms it holds
    int lightMask = -1;      // the lights it holds
  };
  MeshProgram& Variant(bool lit, bool textured, bool shadows, bool reflect, int lights);
  void SetFrameUniforms(MeshProgram& p, const RenderView& view, const RenderScene& scene,
                        const RenderSettings& settings);
  void SetLights(MeshProgram& p, uint8_t mask, const RenderView& view, const RenderScene& scene);
  void DrawBatches(const std::vector<DrawBatch>& batches, const RenderView& view, const RenderScene& scene,
                   const RenderSettings& settings, RenderStats& stats);
  void DrawSky(const RenderView& view, const RenderScene& scene, const Material& sky);
  void DrawParticles(const RenderView& view, const RenderScene& scene, const RenderSettings& settings,
                     RenderStats& stats);
  void EnsureShadowMaps(int resolution);
  void DrawCasters(const std::vector<DrawBatch>& batches, RenderStats& stats);
  // Copies texels x0, y0 to x1, y1 (ends excluded) of the still casters' map into the frame's.
  void CopyStaticToFrameMap(const glm::ivec4& texels);
  GlProgram& DepthProgram();
  GlProgram& SkyProgram(bool sun, bool stars);
  GlProgram& ParticleProgram();

  GlMeshCache& meshes_;
  GlTextureCache& textures_;
  GlProgram depth_;
  GlProgram skies_[4];  // with sun (bit 0) and stars (bit 1)
  GlProgram particle_;
  std::map<int, std::unique_ptr<MeshProgram>> meshPrograms_;
  uint64_t viewStamp_ = 0;
  GlBuffer instances_, shadowInstances_;
  GlVertexArray emptyVao_;
  // Two maps of one size: the still casters' (kept between frames) and the frame's (a copy
  // of it with the moving casters added). The lit shaders sample shadowSampled_.
  struct ShadowTarget {
    GlTexture map;
    GlFramebuffer fbo;
  };
  ShadowTarget staticShadow_, frameShadow_;
  GLuint shadowSampled_ = 0;
  int shadowResolution_ = 0;
  uint64_t staticShadowKey_ = 0;
  bool staticShadowDrawn_ = false;
  // The frame's map is the still casters' map but inside frameDirty_ (the last moving casters'
  // texels), so a frame restores and redraws only that much instead of copying the whole map.
  bool frameMapFromStatic_ = false;
  glm::ivec4 frameDirty_{0};
  bool shadowValid_ = false;

  GlVertexArray particleVao_;
  GlBuffer particleVertices_, particleIndices_;
  size_t particleQuadCapacity_ = 0;
};

}  // namespace engine::gl
