// Intermediate: a city block at night. The course is a big open lot; round it run a pavement
// with street lamps, benches, bins and a bus stop, a street, and the blocks of flats with their
// lit windows.
#include <cmath>

#include "content/levels/Environment.h"
#include "content/levels/EnvironmentParts.h"
#include "content/levels/StreetFurniture.h"
#include "engine/core/GameObject.h"

namespace content {

using namespace environment;

CategoryEnvironment BuildIntermediateEnvironment(engine::Transform* parent) {
  EnvironmentKit& kit = EnvironmentKit::Get();
  CategoryEnvironment env;
  env.surroundings = engine::GameObject::Create("IntermediateLevel", parent);
  engine::Transform* root = &env.surroundings->transform();

  Ground("Street", root, 900.0f, -0.01f, Textured(kit.asphalt, {0.85f, 0.85f, 0.9f, 1.0f}, "NightStreet", 0.2f), 5.0f);
  Slab("Lot", root, {0, 0}, {2 * kPadHalf, 2 * kPadHalf}, 0.004f,
       Textured(kit.asphalt, {1.0f, 1.0f, 1.05f, 1.0f}, "NightLot", 0.25f), 4.0f);
  const auto paving = Textured(kit.paving, glm::vec4(1.0f), "Pavement");
  const float walk = 6.0f;
  for (int side = 0; side < 4; ++side) {
    const float at = (side % 2 == 0 ? -1.0f : 1.0f) * (kPadHalf + walk * 0.5f);
    const bool alongX = side < 2;
    const float len = 2 * (kPadHalf + walk);
    Slab("Pavement", root, alongX ? glm::vec2(0, at) : glm::vec2(at, 0),
         alongX ? glm::vec2(len, walk) : glm::vec2(walk, len), 0.12f, paving, 3.0f);
  }
  EdgeKerb(root, Textured(kit.concrete, glm::vec4(0.8f), "NightKerb"));

  // Lamps every 18 m along the pavement, their heads over the lot's edge; benches, bins and a
  // bus stop between them.
  PavementPlan pavement;
  pavement.line = kPadHalf + 3.2f;
  pavement.halfLength = kPadHalf + walk;
  for (int side = 0; side < 4; ++side)
    for (int i = -3; i <= 3; ++i) {
      const float along = i * 18.0f + (side % 2 ? 9.0f : 0.0f);
      const float at = (side % 2 == 0 ? -1.0f : 1.0f) * (kPadHalf + 1.5f);
      const glm::vec3 p = side < 2 ? glm::vec3(along, 0.0f, at) : glm::vec3(at, 0.0f, along);
      StreetLamp(root, p, glm::vec3(p.x * 0.8f, 0.0f, p.z * 0.8f), 3.0f, 22.0f);
      pavement.lampsAlong[side].push_back(along);
    }
  BuildStreetFurniture(root, pavement);

  // Blocks of flats across the street, of varied heights.
  const auto flats = Facade(kit.facadeNight, glm::vec4(1.0f), true, "FlatsNight");
  const auto flatsWarm = Facade(kit.facadeNight, {1.0f, 0.9f, 0.85f, 1.0f}, true, "FlatsNightWarm");
  for (int side = 0; side < 4; ++side)
    for (int i = 0; i < 6; ++i) {
      const float along = -75.0f + i * 30.0f;
      const float depth = 18.0f, height = 14.0f + std::fmod(i * 13.0f + side * 7.0f, 26.0f);
      const float at = (side % 2 == 0 ? -1.0f : 1.0f) * (kPadHalf + walk + 16.0f + depth * 0.5f);
      const glm::vec3 p = side < 2 ? glm::vec3(along, 0.0f, at) : glm::vec3(at, 0.0f, along);
      const glm::vec3 size = side < 2 ? glm::vec3(26.0f, height, depth) : glm::vec3(depth, height, 26.0f);
      Building(root, p, size, (i + side) % 2 ? flats : flatsWarm);
    }

  engine::SkyParams sky = engine::SkyParams::Night();
  // The city's glow on the low clouds.
  sky.horizonColor = {0.16f, 0.14f, 0.2f};
  sky.topColor = {0.02f, 0.03f, 0.08f};
  sky.groundColor = {0.08f, 0.08f, 0.1f};
  sky.stars = 0.35f;
  env.sky = engine::Material::Sky(sky, "IntermediateSky");
  return env;
}

}  // namespace content
