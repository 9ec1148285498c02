#include "engine/render/RenderView.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

namespace {

InstanceData MakeInstance(const RenderObject& o) {
  return {o.world, glm::vec4(o.normalMatrix[0], 0.0f), glm::vec4(o.normalMatrix[1], 0.0f),
          glm::vec4(o.normalMatrix[2], 0.0f)};
}

struct Item {
  const RenderObject* object;
  Material* material;
  float distance;
  uint8_t lights = 0;
  bool shadowed = false;  // receives shadows and stands where the shadow map reaches
  bool late = false;      // ground-sized: drawn after the rest so what stands on it hides its pixels
};

// The sphere around the part of space a light reaches (for a spot light, its cone).
void LightSphere(const RenderLight& l, glm::vec3& center, float& radius) {
  float range = l.light->range;
  if (l.light->type != LightType::Spot) {
    center = l.position;
    radius = range;
    return;
  }
  float half = glm::radians(std::clamp(l.light->spotAngle, 1.0f, 179.0f) * 0.5f);
  float c = std::cos(half);
  if (half <= glm::quarter_pi<float>()) {
    // Narrow cone: the sphere through the apex and the rim of the far cap.
    radius = range / (2.0f * c * c);
    center = l.position + l.direction * radius;
  } else {
    radius = range * std::sin(half);
    center = l.position + l.direction * (range * c);
  }
  radius = std::min(radius, range);
  if (radius == range) center = l.position;
}

bool SphereTouchesBox(glm::vec3 c, float r, const Bounds& b) {
  glm::vec3 q = glm::clamp(c, b.min, b.max) - c;
  return glm::dot(q, q) <= r * r;
}

// Groups consecutive items of the same mesh and material into instanced batches.
void Emit(std::vector<Item>& items, std::vector<InstanceData>& instances, std::vector<DrawBatch>& out) {
  for (const Item& it : items) {
    const MeshRenderer* r = it.object->renderer;
    if (!out.empty()) {
      DrawBatch& last = out.back();
      if (last.material == it.material && last.renderer->mesh == r->mesh && last.receiveShadows == it.shadowed &&
          last.lightMask == it.lights && last.firstInstance + last.instanceCount == instances.size()) {
        ++last.instanceCount;
        instances.push_back(MakeInstance(*it.object));
        continue;
      }
    }
    out.push_back(
        {it.object->renderer, it.material, static_cast<uint32_t>(instances.size()), 1, it.shadowed, it.lights});
    instances.push_back(MakeInstance(*it.object));
  }
}

// FNV-1a over raw bytes: names the still casters and the map's placement.
uint64_t Mix(uint64_t h, const void* data, size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

// Cells across the map: the placement moves by a sixteenth of the map at a time.
constexpr int kShadowCellsAcross = 16;

void BuildShadow(ShadowSetup& s, const RenderScene& scene, const RenderView& v, const Camera& cam, float aspect,
                 float distance, int resolution, ShadowCasterHistory* history) {
  s = ShadowSetup{};
  if (scene.mainLight < 0 || !cam.renderShadows || cam.unlit || distance <= 0.0f) return;
  const RenderLight& main = scene.lights[scene.mainLight];
  if (!main.light->shadows) return;
  // A sphere around the part of the view that gets shadows; a sphere keeps the map's size
  // constant while the camera turns, and snapping its centre to texels keeps edges still.
  float n = cam.nearClipPlane, f = std::min(cam.farClipPlane, distance);
  glm::vec3 center;
  float radius;
  glm::mat4 camWorld = glm::inverse(v.view);
  if (cam.orthographic) {
    float h = cam.orthographicSize, w = h * aspect;
    center = glm::vec3(camWorld * glm::vec4(0, 0, -(n + f) * 0.5f, 1));
    radius = std::sqrt(w * w + h * h + (f - n) * (f - n) * 0.25f);
  } else {
    float th = std::tan(glm::radians(cam.fieldOfView) * 0.5f);
    float tw = th * aspect;
    float k = th * th + tw * tw;
    // Centre on the view axis at distance z minimising the furthest corner of the slice.
    float z = std::min(f, (n + f) * 0.5f * (1.0f + k));
    float rFar = std::sqrt((f - z) * (f - z) + f * f * k);
    float rNear = std::sqrt((z - n) * (z - n) + n * n * k);
    radius = std::max(rFar, rNear);
    center = glm::vec3(camWorld * glm::vec4(0, 0, -z, 1));
  }
  radius = std::max(radius, 1.0f);
  glm::vec3 dir = main.direction;
  glm::vec3 up = std::fabs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const float backExtent = 80.0f;  // casters up to this far towards the light still shadow the view
  glm::mat4 lightView = glm::lookAt(glm::vec3(0.0f), dir, up);
  glm::vec3 lc = glm::vec3(lightView * glm::vec4(center, 1.0f));
  resolution = std::clamp(resolution, 256, 4096) & ~1;
  float texel = 2.0f * radius / float(resolution);
  // The centre snaps to a grid of whole cells (each a whole number of texels, so texel edges
  // stay where they were when it steps); the map grows by the snap's reach, with as many more
  // texels, so each texel covers the same ground as without the grid.
  const int cellTexels = resolution / kShadowCellsAcross;
  const float cell = float(cellTexels) * texel;
  const int margin = int(std::ceil(float(cellTexels) * 0.70711f));
  lc = glm::round(lc / cell) * cell;
  const float half = radius + float(margin) * texel, depthMargin = cell * 0.5f;
  glm::mat4 proj = glm::ortho(lc.x - half, lc.x + half, lc.y - half, lc.y + half,
                              -lc.z - radius - backExtent - depthMargin, -lc.z + radius + depthMargin);
  s.enabled = true;
  s.viewProj = proj * lightView;
  s.direction = dir;
  s.texelWorldSize = texel;
  s.resolution = resolution + 2 * margin;
  Frustum fr = Frustum::FromMatrix(s.viewProj);
  std::vector<Item> items, moving;
  for (const RenderObject& o : scene.objects) {
    Material* m = o.material;
    if (!o.renderer->castShadows || (m && (!m->castShadows || m->transparent() || m->shader != ShaderKind::Lit)))
      continue;
    if (!(cam.cullingMask & (1u << (o.layer & 31)))) continue;
    if (!fr.Intersects(o.bounds)) continue;
    // Material plays no part in a depth pass.
    (history && history->Still(o) ? items : moving).push_back({&o, nullptr, 0.0f});
  }
  auto byMesh = [](const Item& a, const Item& b) {
    return a.object->renderer->mesh.get() < b.object->renderer->mesh.get();
  };
  std::sort(items.begin(), items.end(), byMesh);
  std::sort(moving.begin(), moving.end(), byMesh);
  Emit(items, s.instances, s.batches);
  Emit(moving, s.instances, s.moving);
  if (!moving.empty()) {
    // The moving casters' bounds in the map's texels, two texels wider each side for the
    // rasteriser's rounding.
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (const Item& it : moving) {
      const Bounds& b = it.object->bounds;
      for (int c = 0; c < 8; ++c) {
        const glm::vec3 corner(c & 1 ? b.max.x : b.min.x, c & 2 ? b.max.y : b.min.y, c & 4 ? b.max.z : b.min.z);
        const glm::vec2 p = glm::vec2(s.viewProj * glm::vec4(corner, 1.0f)) * 0.5f + 0.5f;
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
      }
    }
    const float texels = float(s.resolution);
    const glm::ivec2 a = glm::clamp(glm::ivec2(glm::floor(lo * texels)) - 2, glm::ivec2(0), glm::ivec2(s.resolution));
    const glm::ivec2 b = glm::clamp(glm::ivec2(glm::ceil(hi * texels)) + 2, glm::ivec2(0), glm::ivec2(s.resolution));
    s.movingTexels = glm::ivec4(a, b);
  }
  for (DrawBatch& b : s.batches) b.receiveShadows = false;
  for (DrawBatch& b : s.moving) b.receiveShadows = false;
  uint64_t key = Mix(14695981039346656037ull, &s.viewProj, sizeof s.viewProj);
  key = Mix(key, &s.resolution, sizeof s.resolution);
  for (const Item& it : items) {
    const Mesh& mesh = *it.object->renderer->mesh;
    const uint64_t id = mesh.id();
    const uint32_t version = mesh.version();
    key = Mix(key, &id, sizeof id);
    key = Mix(key, &version, sizeof version);
    key = Mix(key, &it.object->world, sizeof it.object->world);
  }
  s.staticKey = key;
}

}  // namespace

void ShadowCasterHistory::BeginFrame() {
  ++frame_;
  // Forget casters not met for a while (gone, or out of every map), now and then.
  if (frame_ % 120 == 0) std::erase_if(entries_, [this](const auto& e) { return e.second.seen + 240 < frame_; });
}

bool ShadowCasterHistory::Still(const RenderObject& o) {
  const Mesh& mesh = *o.renderer->mesh;
  auto [it, added] = entries_.try_emplace(o.renderer, Entry{o.world, mesh.id(), mesh.version(), 0, frame_});
  Entry& e = it->second;
  if (added) return false;
  if (e.world != o.world || e.mesh != mesh.id() || e.version != mesh.version()) {
    e = Entry{o.world, mesh.id(), mesh.version(), 0, frame_};
    return false;
  }
  // Several cameras a frame meet the same caster: a frame counts once.
  if (e.seen != frame_) {
    e.seen = frame_;
    if (e.stillFrames < kStillFrames) ++e.stillFrames;
  }
  return e.stillFrames >= kStillFrames;
}

void RenderView::Build(const RenderScene& scene, Camera& cam, glm::vec2 targetSize, float shadowDistance,
                       int shadowResolution, Material* fallback, ShadowCasterHistory* history) {
  camera = &cam;
  instances.clear();
  opaque.clear();
  transparent.clear();
  localLights.clear();
  particles.clear();
  culled = 0;
  float aspect = cam.AspectFor(targetSize);
  view = cam.viewMatrix();
  projection = cam.projectionMatrix(aspect);
  viewProj = projection * view;
  position = cam.transform().position();
  frustum = Frustum::FromMatrix(viewProj);
  glm::vec3 forward = cam.transform().forward();

  // Local lights: those whose reach is in view, nearest first.
  std::vector<std::pair<float, int>> candidates;
  for (size_t i = 0; i < scene.lights.size() && cam.localLights && !cam.unlit; ++i) {
    const RenderLight& l = scene.lights[i];
    if (l.light->type == LightType::Directional) continue;
    glm::vec3 c;
    float r;
    LightSphere(l, c, r);
    if (!frustum.Intersects(c, r)) continue;
    candidates.push_back({glm::distance(l.position, position) - l.light->range, static_cast<int>(i)});
  }
  std::sort(candidates.begin(), candidates.end());
  glm::vec3 lightCenter[Light::kMaxLocalLights];
  float lightRadius[Light::kMaxLocalLights];
  for (size_t i = 0; i < candidates.size() && i < size_t(Light::kMaxLocalLights); ++i) {
    localLights.push_back(candidates[i].second);
    LightSphere(scene.lights[candidates[i].second], lightCenter[i], lightRadius[i]);
  }

  // The shadow map first: objects wholly outside the part of space it covers are lit there in
  // full, so they are drawn without its lookups (most of a shadow's cost on a software
  // renderer) and look the same.
  BuildShadow(shadow, scene, *this, cam, aspect, shadowDistance, shadowResolution, history);
  Frustum shadowed;
  if (shadow.enabled) shadowed = Frustum::FromMatrix(shadow.viewProj);
  // The lookup point moves out along the normal by 1.5 texels (the mesh shader).
  const glm::vec3 reach(shadow.texelWorldSize * 2.0f);

  std::vector<Item> solid, clear;
  for (const RenderObject& o : scene.objects) {
    if (!(cam.cullingMask & (1u << (o.layer & 31)))) continue;
    if (!frustum.Intersects(o.bounds)) {
      ++culled;
      continue;
    }
    Material* m = o.material ? o.material : fallback;
    if (m->shader == ShaderKind::Sky) continue;
    Item it{&o, m, glm::dot(o.bounds.center() - position, forward)};
    it.shadowed = shadow.enabled && o.renderer->receiveShadows &&
                  shadowed.Intersects(Bounds{o.bounds.min - reach, o.bounds.max + reach});
    if (m->shader == ShaderKind::Lit)
      for (size_t i = 0; i < localLights.size(); ++i)
        if (SphereTouchesBox(lightCenter[i], lightRadius[i], o.bounds)) it.lights |= uint8_t(1u << i);
    // Ground-like: wide and flat. Drawn after what stands on it, its hidden pixels cost nothing.
    glm::vec3 size = o.bounds.max - o.bounds.min;
    float wide = std::max(size.x, size.z);
    it.late = wide > 10.0f && wide > 8.0f * size.y;
    (m->transparent() ? clear : solid).push_back(it);
  }
  // Opaque: by shader, material and mesh (fewest state changes, most instancing), then near to
  // far inside a group so early depth rejection saves fragment work.
  std::sort(solid.begin(), solid.end(), [](const Item& a, const Item& b) {
    if (a.late != b.late) return b.late;
    if (a.material->shader != b.material->shader) return a.material->shader < b.material->shader;
    if (a.material != b.material) return a.material->id() < b.material->id();
    Mesh* ma = a.object->renderer->mesh.get();
    Mesh* mb = b.object->renderer->mesh.get();
    if (ma != mb) return ma->id() < mb->id();
    if (a.shadowed != b.shadowed) return a.shadowed;
    if (a.lights != b.lights) return a.lights < b.lights;
    return a.distance < b.distance;
  });
  std::sort(clear.begin(), clear.end(), [](const Item& a, const Item& b) { return a.distance > b.distance; });
  Emit(solid, instances, opaque);
  Emit(clear, instances, transparent);

  std::vector<std::pair<float, ParticleSystem*>> ps;
  for (ParticleSystem* p : scene.particleSystems) {
    if (!(cam.cullingMask & (1u << (p->gameObject()->layer & 31)))) continue;
    ps.push_back({glm::dot(p->transform().position() - position, forward), p});
  }
  std::sort(ps.begin(), ps.end(), [](auto& a, auto& b) { return a.first > b.first; });
  for (auto& [d, p] : ps) particles.push_back(p);
}

}  // namespace engine
