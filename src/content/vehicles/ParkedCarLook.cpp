#include "content/vehicles/ParkedCarLook.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "content/vehicles/VehicleBodyShape.h"
#include "content/vehicles/VehicleBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/System.h"
#include "engine/render/MeshRenderer.h"

namespace content {

namespace {

using engine::MeshPtr;

// One model's parts, shared by every parked car that wears it.
struct ParkedModel {
  VehicleDesign design;
  VehicleBodyShape shape;
  MeshPtr glass, trim, chrome, tyre, rim;
};

// The five bodies and their shared meshes and materials, made once per engine.
class ParkedCarKit : public engine::System {
 public:
  static ParkedCarKit& Get() { return engine::Engine::Get().Service<ParkedCarKit>(); }

  ParkedCarKit() : materials(VehicleMaterials::Make()) {
    for (VehicleDesign& d : LoadVehicleDesigns()) {
      ParkedModel m;
      m.shape = MakeVehicleBodyShape(d);
      m.glass = Share(m.shape.glass);
      m.trim = Share(m.shape.trim);
      m.chrome = Share(m.shape.chrome);
      m.tyre = Share(MakeTyreMesh(m.shape.wheelRadius, m.shape.wheelWidth));
      // Plain five-spoke rims: a parked car is seen from metres away.
      m.rim = Share(MakeRimMesh(m.shape.wheelRadius, m.shape.wheelWidth, 5));
      m.design = std::move(d);
      models.push_back(std::move(m));
    }
  }

  const ParkedModel& Of(VehicleModel model) const {
    for (const ParkedModel& m : models)
      if (m.design.model == model) return m;
    return models.front();
  }

  // The body scaled to one box. Made per car, not kept: nearly every box of the courses differs,
  // and the mesh goes with the course's scene.
  static MeshPtr Body(const ParkedModel& m, const glm::vec3& scale) {
    engine::Mesh mesh = m.shape.paint;
    mesh.Transform(glm::scale(glm::mat4(1.0f), scale));
    mesh.RecalculateBounds();
    return Share(std::move(mesh));
  }

  VehicleMaterials materials;
  std::vector<ParkedModel> models;

 private:
  static MeshPtr Share(engine::Mesh mesh) { return std::make_shared<engine::Mesh>(std::move(mesh)); }
};

uint32_t Mix(uint32_t h, int32_t v) {
  h ^= static_cast<uint32_t>(v);
  h *= 0x01000193u;
  h ^= h >> 15;
  return h * 0x2c1b3c6du;
}

// How far a model's proportions are from the box's: height counts most, as a squashed or
// stretched roof line shows first.
float Misfit(const VehicleDesign& d, const glm::vec3& box) {
  return std::abs(std::log(box.y / d.height)) + 0.5f * std::abs(std::log(box.z / d.length)) +
         0.5f * std::abs(std::log(box.x / d.width));
}

}  // namespace

VehicleModel ParkedCarModel(const glm::vec3& box, double x, double z) {
  const ParkedCarKit& kit = ParkedCarKit::Get();
  float best = 1e9f;
  for (const ParkedModel& m : kit.models) best = std::min(best, Misfit(m.design, box));
  // Every body within a little of the best fit may stand here; the place picks one of them.
  std::vector<VehicleModel> fits;
  for (const ParkedModel& m : kit.models)
    if (Misfit(m.design, box) <= best + 0.12f) fits.push_back(m.design.model);
  const uint32_t h =
      Mix(Mix(0x811c9dc5u, static_cast<int32_t>(std::lround(x * 100.0))), static_cast<int32_t>(std::lround(z * 100.0)));
  return fits[h % fits.size()];
}

glm::vec3 ParkedCarScale(VehicleModel model, const glm::vec3& box) {
  const VehicleDesign& d = ParkedCarKit::Get().Of(model).design;
  return {box.x / d.width, box.y / d.height, box.z / d.length};
}

void BuildParkedCarLook(engine::GameObject* car, const glm::vec3& box, VehicleModel model,
                        const engine::MaterialPtr& paint) {
  ParkedCarKit& kit = ParkedCarKit::Get();
  const ParkedModel& m = kit.Of(model);
  const glm::vec3 scale = ParkedCarScale(model, box);
  car->AddComponent<engine::MeshRenderer>(kit.Body(m, scale), paint);

  engine::GameObject* look = engine::GameObject::Create("Look", &car->transform());
  look->transform().SetLocalScale(scale);
  const VehicleMaterials& mats = kit.materials;
  engine::GameObject::Create("Glass", &look->transform())->AddComponent<engine::MeshRenderer>(m.glass, mats.glass);
  engine::GameObject::Create("Trim", &look->transform())->AddComponent<engine::MeshRenderer>(m.trim, mats.trim);
  engine::GameObject::Create("Chrome", &look->transform())->AddComponent<engine::MeshRenderer>(m.chrome, mats.chrome);

  // Wheels keep round: scaled across as the body, up and along as its height, so they still
  // stand on the ground under their arches.
  for (const glm::vec3& centre : m.shape.wheelCentres) {
    engine::GameObject* wheel = engine::GameObject::Create("Wheel", &car->transform());
    wheel->transform().SetLocalPosition(centre * scale);
    wheel->transform().SetLocalScale({scale.x, scale.y, scale.y});
    if (centre.x < 0.0f) wheel->transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    engine::GameObject::Create("Tyre", &wheel->transform())->AddComponent<engine::MeshRenderer>(m.tyre, mats.rubber);
    engine::GameObject::Create("Rim", &wheel->transform())->AddComponent<engine::MeshRenderer>(m.rim, mats.rim);
  }
}

}  // namespace content
