/*
 * Flattens the object trees into lists for drawing. Gather empties the old snapshot, walks the
 * active scene and then the persistent one, and last picks the main light and orders the cameras,
 * since both need the complete lists. The entries are plain pointers that own nothing, so a
 * snapshot must not be used after its components are destroyed.
 */
#include "engine/render/RenderScene.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

namespace {

void Walk(RenderScene& out, GameObject* go, const glm::mat4& parent) {
  // Returning here leaves out the whole subtree, so children of an inactive object are not drawn
  // either.
  if (!go->IsAlive() || !go->activeSelf()) return;
  glm::mat4 world = parent * go->transform().localMatrix();
  for (const auto& c : go->components()) {
    if (!c->IsAlive()) continue;
    Component* comp = c.get();
    if (auto* r = dynamic_cast<MeshRenderer*>(comp)) {
      if (!r->enabled || !r->mesh || r->mesh->indices.empty()) continue;
      RenderObject o;
      o.renderer = r;
      o.material = r->sharedMaterial().get();
      o.world = world;
      // The inverse transpose keeps normals perpendicular to surfaces under uneven scale; the
      // length may change.
      o.normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
      o.bounds = r->mesh->bounds().Transformed(world);
      o.layer = go->layer;
      out.objects.push_back(o);
    } else if (auto* l = dynamic_cast<Light*>(comp)) {
      if (!l->enabled() || l->intensity <= 0.0f) continue;
      // Forward is local -z. Dividing by the length takes out the object's scale, and a zero scale
      // falls back to world -z.
      glm::vec3 fwd = -glm::vec3(world[2]);
      float len = glm::length(fwd);
      out.lights.push_back({l, glm::vec3(world[3]), len > 0 ? fwd / len : glm::vec3(0, 0, -1)});
    } else if (auto* cam = dynamic_cast<Camera*>(comp)) {
      if (cam->enabled()) out.cameras.push_back(cam);
    } else if (auto* ps = dynamic_cast<ParticleSystem*>(comp)) {
      if (ps->enabled() && ps->particleCount() > 0) out.particleSystems.push_back(ps);
    }
  }
  for (Transform* child : go->transform().children()) Walk(out, child->gameObject(), world);
}

}  // namespace

void RenderScene::Clear() {
  objects.clear();
  lights.clear();
  mainLight = -1;
  cameras.clear();
  particleSystems.clear();
}

void RenderScene::Gather() {
  Clear();
  SceneManager& sm = Engine::Get().scenes();
  const glm::mat4 identity(1.0f);
  if (Scene* s = sm.activeScene())
    for (GameObject* root : s->RootObjects()) Walk(*this, root, identity);
  for (GameObject* root : sm.persistentScene().RootObjects()) Walk(*this, root, identity);

  float best = 0.0f;
  for (size_t i = 0; i < lights.size(); ++i) {
    const Light* l = lights[i].light;
    // With equal intensities the first light found wins; without a directional light mainLight
    // stays -1.
    if (l->type == LightType::Directional && l->intensity > best) {
      best = l->intensity;
      mainLight = static_cast<int>(i);
    }
  }
  // The stable sort keeps cameras of equal depth in the order they were gathered.
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
    bool ta = a->targetTexture != nullptr, tb = b->targetTexture != nullptr;
    if (ta != tb) return ta;
    return a->depth < b->depth;
  });
}

}  // namespace engine
