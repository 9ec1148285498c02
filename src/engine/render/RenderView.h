#pragma once
// RenderView: what one camera draws this frame, worked out on the CPU so the GL backend only
// uploads and issues calls: the visible renderers grouped into instanced batches (opaque ones
// by material and mesh, so state changes are few; transparent ones back to front), the local
// lights in use with, for each batch, the ones that reach it (a software renderer pays for every
// light on every pixel, so an object lit by none pays for none), and the directional shadow
// map's placement with its casters.
#include <cstdint>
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

struct ShadowSetup {
  bool enabled = false;
  glm::mat4 viewProj{1.0f};
  glm::vec3 direction{0.0f, -1.0f, 0.0f};
  float texelWorldSize = 0.0f;
  std::vector<InstanceData> instances;
  std::vector<DrawBatch> batches;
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

  // `targetSize` in pixels: the window's drawable or the camera's render texture.
  void Build(const RenderScene& scene, Camera& camera, glm::vec2 targetSize, float shadowDistance, int shadowResolution,
             Material* fallbackMaterial);
};

}  // namespace engine
