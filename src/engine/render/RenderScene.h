#pragma once
// RenderScene: one frame's snapshot of everything drawable in the loaded scenes: renderers
// with their world placement, lights that are on, cameras in drawing order, and particle
// systems. Gathered once per frame by walking the active objects, and shared by every camera.
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include "engine/render/Mesh.h"

namespace engine {

class Camera;
class Light;
class Material;
class MeshRenderer;
class ParticleSystem;

struct RenderObject {
  MeshRenderer* renderer;
  Material* material;
  glm::mat4 world;
  glm::mat3 normalMatrix;
  Bounds bounds;  // world space
  int layer;
};

struct RenderLight {
  Light* light;
  glm::vec3 position;
  glm::vec3 direction;  // the way the light travels
};

struct RenderScene {
  std::vector<RenderObject> objects;
  std::vector<RenderLight> lights;  // only lights that are on
  int mainLight = -1;               // brightest directional light, index into lights
  std::vector<Camera*> cameras;     // render-texture cameras first, then ascending depth
  std::vector<ParticleSystem*> particleSystems;

  // Walks the active scene and the scene of surviving objects.
  void Gather();
  void Clear();
};

}  // namespace engine
