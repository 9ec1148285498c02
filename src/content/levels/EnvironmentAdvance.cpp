// Advance: a port yard at night. Concrete under flood-light masts, stacks of containers along
// two sides, warehouses on the third, and the quay with the dark water and a crane.
#include <cmath>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "content/levels/CourseKit.h"
#include "content/levels/Environment.h"
#include "content/levels/EnvironmentParts.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace content {

using namespace environment;

namespace {

void Crane(engine::Transform* root, const glm::vec3& at, const engine::MaterialPtr& paint) {
  auto leg = std::make_shared<engine::Mesh>(TiledBox({1.2f, 34.0f, 1.2f}, 4.0f));
  for (float dx : {-9.0f, 9.0f})
    for (float dz : {-6.0f, 6.0f}) Prop("CraneLeg", root, leg, paint, at + glm::vec3(dx, 0.0f, dz));
  auto beam = std::make_shared<engine::Mesh>(TiledBox({1.6f, 2.0f, 70.0f}, 4.0f));
  for (float dx : {-9.0f, 9.0f}) Prop("CraneBoom", root, beam, paint, at + glm::vec3(dx, 34.0f, 12.0f));
  auto cab = std::make_shared<engine::Mesh>(TiledBox({20.0f, 3.0f, 4.0f}, 4.0f));
  Prop("CraneCab", root, cab, paint, at + glm::vec3(0.0f, 31.0f, 0.0f));
}

}  // namespace

CategoryEnvironment BuildAdvanceEnvironment(engine::Transform* parent) {
  EnvironmentKit& kit = EnvironmentKit::Get();
  CourseKit& course = CourseKit::Get();
  CategoryEnvironment env;
  env.surroundings = engine::GameObject::Create("AdvanceLevel", parent);
  engine::Transform* root = &env.surroundings->transform();

  const auto yard = Textured(kit.concrete, {0.85f, 0.85f, 0.82f, 1.0f}, "Yard", 0.15f);
  Ground("Yard", root, 900.0f, -0.01f, yard, 8.0f);
  Slab("YardSlabs", root, {0, 0}, {2 * kPadHalf, 2 * kPadHalf}, 0.004f,
       Textured(kit.paving, {0.75f, 0.75f, 0.72f, 1.0f}, "YardSlabs", 0.15f), 8.0f);
  EdgeKerb(root, Textured(kit.concrete, {1.0f, 0.85f, 0.2f, 1.0f}, "QuayKerb"));

  // Flood-light masts at the corners and the middle of each side, aimed into the yard.
  const float m = kPadHalf + 3.0f;
  const glm::vec3 masts[] = {{-m, 0, -m}, {m, 0, -m}, {-m, 0, m}, {m, 0, m},
                             {0, 0, -m},  {0, 0, m},  {-m, 0, 0}, {m, 0, 0}};
  for (const glm::vec3& p : masts) FloodMast(root, p, glm::vec3(p.x * 0.35f, 0.0f, p.z * 0.35f), 2.4f, 75.0f);

  // Container stacks west and east.
  auto box = std::make_shared<engine::Mesh>(TiledBox({12.2f, 2.6f, 2.45f}, 2.6f));
  int n = 0;
  for (float side : {-1.0f, 1.0f})
    for (int row = 0; row < 3; ++row)
      for (int i = 0; i < 9; ++i) {
        const int height = 1 + (i * 7 + row * 3 + (side > 0 ? 1 : 0)) % 3;
        for (int level = 0; level < height; ++level) {
          const glm::vec3 p{side * (kPadHalf + 10.0f + row * 14.0f), level * 2.6f, -56.0f + i * 14.0f};
          Prop("Container", root, box, course.ContainerPaint(n++), p, 90.0f);
        }
      }

  // Warehouses to the north.
  const auto shed = Facade(kit.facadeWarehouse, {0.8f, 0.82f, 0.85f, 1.0f}, false, "Warehouse");
  for (int i = 0; i < 3; ++i)
    Building(root, {-60.0f + i * 60.0f, 0.0f, -(kPadHalf + 30.0f)}, {50.0f, 14.0f, 34.0f}, shed);

  // The quay to the south: the water and a crane.
  auto water = Textured(kit.water, glm::vec4(1.0f), "Harbour", 0.9f);
  water->shininess = 120.0f;
  Slab("Harbour", root, {0.0f, kPadHalf + 120.0f}, {900.0f, 220.0f}, 0.01f, water, 12.0f)
      ->transform()
      .SetPosition({0.0f, -1.2f, kPadHalf + 126.0f});
  Slab("Quay", root, {0.0f, kPadHalf + 8.0f}, {900.0f, 12.0f}, 0.003f, yard, 6.0f);
  Crane(root, {-30.0f, 0.0f, kPadHalf + 8.0f}, engine::Material::Lit({0.85f, 0.55f, 0.12f, 1.0f}, "Crane"));

  engine::SkyParams sky = engine::SkyParams::Night();
  sky.topColor = {0.01f, 0.015f, 0.04f};
  sky.horizonColor = {0.12f, 0.1f, 0.12f};  // sodium haze over the port
  sky.groundColor = {0.05f, 0.05f, 0.06f};
  sky.stars = 0.6f;
  env.sky = engine::Material::Sky(sky, "AdvanceSky");
  return env;
}

}  // namespace content
