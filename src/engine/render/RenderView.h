#pragma once
// RenderView: what one camera draws this frame, worked out on the CPU so the GL backend only
// uploads and issues calls: the visible renderers grouped into instanced batches (opaque ones
// by material and mesh, so state changes are few; transparent ones back to front), the local
// lights in use with, for each batch, the ones that reach it (a software renderer pays for every
// light on every pixel, so an object lit by none pays for none), and the directional shadow
// map's placement with its casters.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Frustum.h"
#include "engine/render/RenderScene.h"

namespace engine {

struct InstanceData {
  glm::mat4 model;
  glm::vec4 normal0, normal1, normal2;  // columns of the normal matrix
};

struct DrawBatch {
  MeshRenderer* renderer;  // the first renderer of the batch (its mesh)
  Material* material;
  uint32_t firstInstance;
  uint32_t instanceCount;
  bool receiveShadows;  // samples the shadow map: wants shadows and stands where the map reaches
  uint8_t lightMask;    // bit i: localLights[i] reaches the batch's objects
};

// The shadow map's placement moves in whole cells of texels, so between two steps it stays put
// and the casters that stand still (the course) can be drawn once into a cached map: `batches`
// are those, `moving` the ones drawn again every frame over a copy of it. `staticKey` names
// the placement and the still casters: while it holds, the cached map is still right.
struct ShadowSetup {
  bool enabled = false;
  glm::mat4 viewProj{1.0f};
  glm::vec3 direction{0.0f, -1.0f, 0.0f};
  float texelWorldSize = 0.0f;
  int resolution = 0;  // texels a side: the setting's, plus the margin the cells need
  std::vector<InstanceData> instances;
  std::vector<DrawBatch> batches;  // casters that stand still
  std::vector<DrawBatch> moving;   // casters that moved lately (all of them without a history)
  uint64_t staticKey = 0;
  // The texels the moving casters can touch, x0, y0, x1, y1 (ends excluded; empty without
  // any): only these of the frame's map differ from the cached one.
  glm::ivec4 movingTexels{0};
};

// Which shadow casters have stood still long enough to go into the cached map. A caster counts
// as still once its placement and mesh stayed the same for kStillFrames frames, so a car that
// stops for a frame (no physics step in it) does not make the cache redraw twice.
class ShadowCasterHistory {
 public:
  static constexpr int kStillFrames = 30;
  // Call once a frame, before the views are built.
  void BeginFrame();
  // Notes where `o` is this frame; true when it has stood still long enough.
  bool Still(const RenderObject& o);

 private:
  struct Entry {
    glm::mat4 world;
    uint64_t mesh;
    uint32_t version;
    int stillFrames;
    uint64_t seen;
  };
  std::unordered_map<const MeshRenderer*, Entry> entries_;
  uint64_t frame_ = 0;
};

struct RenderView {
  Camera* camera = nullptr;
  glm::mat4 view{1.0f}, projection{1.0f}, viewProj{1.0f};
  glm::vec3 position{0.0f};
  Frustum frustum;
  std::vector<InstanceData> instances;
  std::vector<DrawBatch> opaque;
  std::vector<DrawBatch> transparent;
  std::vector<int> localLights;            // indices into RenderScene::lights, nearest first (at most 8)
  std::vector<ParticleSystem*> particles;  // back to front
  ShadowSetup shadow;
  int culled = 0;

  // `targetSize` in pixels: the window's drawable or the camera's render texture. Without a
  // `history` every shadow caster counts as moving.
  void Build(const RenderScene& scene, Camera& camera, glm::vec2 targetSize, float shadowDistance, int shadowResolution,
             Material* fallbackMaterial, ShadowCasterHistory* history = nullptr);
};

}  // namespace engine
