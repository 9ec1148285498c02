// Expert: an evening downtown. Tall towers stand close round the course, across narrow
// streets with their lamps already on, under a dusk sky.
#include <cmath>

#include "content/levels/Environment.h"
#include "content/levels/EnvironmentParts.h"
#include "content/levels/StreetFurniture.h"
#include "engine/core/GameObject.h"

namespace content {

using namespace environment;

// Builds the same kind of result as the beginner level: one root for the scenery plus a sky
// material. Street, plaza and pavement lie at -0.01, 0.004 and 0.12, so each higher layer hides
// the one below it.
CategoryEnvironment BuildExpertEnvironment(engine::Transform* parent) {
  EnvironmentKit& kit = EnvironmentKit::Get();
  CategoryEnvironment env;
  env.surroundings = engine::GameObject::Create("ExpertLevel", parent);
  engine::Transform* root = &env.surroundings->transform();

  Ground("Street", root, 900.0f, -0.01f, Textured(kit.asphalt, {0.9f, 0.88f, 0.9f, 1.0f}, "DowntownStreet", 0.2f),
         5.0f);
  Slab("Plaza", root, {0, 0}, {2 * kPadHalf, 2 * kPadHalf}, 0.004f,
       Textured(kit.asphalt, {1.05f, 1.0f, 1.0f, 1.0f}, "DowntownLot", 0.2f), 4.0f);
  const auto paving = Textured(kit.paving, {0.95f, 0.9f, 0.88f, 1.0f}, "DowntownPavement");
  for (int side = 0; side < 4; ++side) {
    // The strips are 4 m wide and centred on 68, so they cover 66 to 70, starting at the kerb's
    // centre line.
    const float at = (side % 2 == 0 ? -1.0f : 1.0f) * (kPadHalf + 2.0f);
    const bool alongX = side < 2;
    Slab("Pavement", root, alongX ? glm::vec2(0, at) : glm::vec2(at, 0),
         alongX ? glm::vec2(2 * kPadHalf + 8.0f, 4.0f) : glm::vec2(4.0f, 2 * kPadHalf + 8.0f), 0.12f, paving, 3.0f);
  }
  EdgeKerb(root, Textured(kit.concrete, glm::vec4(0.9f), "DowntownKerb"));

  // Lamps every 15 m, and between them the benches, bins and a bus stop of a busy street.
  PavementPlan pavement;
  // Furniture stands on the line at 68.6, which is 1.4 m farther out than the lamp posts at 67.2.
  pavement.line = kPadHalf + 2.6f;
  pavement.halfLength = kPadHalf + 4.0f;
  pavement.busStopSide = 3;
  for (int side = 0; side < 4; ++side)
    for (int i = -4; i <= 4; ++i) {
      const float at = (side % 2 == 0 ? -1.0f : 1.0f) * (kPadHalf + 1.2f);
      // Sides 2 and 3 are shifted by half a step, so their lamps run from -52.5 to 67.5 instead of
      // -60 to 60.
      const glm::vec3 p = side < 2 ? glm::vec3(i * 15.0f, 0.0f, at) : glm::vec3(at, 0.0f, i * 15.0f + 7.5f);
      // Scaling the position by 0.8 gives a point nearer the centre, so the arm reaches inwards
      // over the lot.
      StreetLamp(root, p, glm::vec3(p.x * 0.8f, 0.0f, p.z * 0.8f), 2.4f, 20.0f, {1.0f, 0.8f, 0.55f});
      pavement.lampsAlong[side].push_back(side < 2 ? p.x : p.z);
    }
  // Needs the finished plan: the loop above must have recorded the lamp positions of all four
  // sides first.
  BuildStreetFurniture(root, pavement);

  // Towers shoulder to shoulder: lit windows in the dusk.
  const auto towerA = Facade(kit.facadeNight, {0.95f, 0.95f, 1.0f, 1.0f}, true, "TowerNight");
  const auto towerB = Facade(kit.facadeDay, {0.75f, 0.7f, 0.75f, 1.0f}, false, "TowerDusk");
  for (int side = 0; side < 4; ++side)
    for (int i = 0; i < 8; ++i) {
      const float along = -84.0f + i * 24.0f;
      // Heights run from 30 to 89 m: side 2, i = 3 gives 87 + 34 = 121, mod 60 = 1, so 31 m.
      const float depth = 22.0f, height = 30.0f + std::fmod(i * 29.0f + side * 17.0f, 60.0f);
      // The centre lies at 90, which puts the near wall at 79, across a 9 m street from the
      // pavement's edge at 70.
      const float at = (side % 2 == 0 ? -1.0f : 1.0f) * (kPadHalf + 4.0f + 9.0f + depth * 0.5f);
      const glm::vec3 p = side < 2 ? glm::vec3(along, 0.0f, at) : glm::vec3(at, 0.0f, along);
      const glm::vec3 size = side < 2 ? glm::vec3(22.0f, height, depth) : glm::vec3(depth, height, 22.0f);
      // Each third tower gets towerB; adding the side shifts the pattern, so side 0 has it at 0, 3
      // and 6, side 1 at 2 and 5.
      Building(root, p, size, (i + side) % 3 ? towerA : towerB);
    }

  engine::SkyParams sky = engine::SkyParams::Dusk();
  sky.topColor = {0.16f, 0.2f, 0.42f};
  sky.horizonColor = {0.98f, 0.58f, 0.36f};
  env.sky = engine::Material::Sky(sky, "ExpertSky");
  return env;
}

}  // namespace content
