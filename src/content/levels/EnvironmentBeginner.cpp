// Beginner: a sunny training ground. A big asphalt pad on the grass, a training centre and a
// tower on one side, trees and hedges around, hills on the horizon.
#include <cmath>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "content/levels/Environment.h"
#include "content/levels/EnvironmentParts.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace content {

using namespace environment;

// Hangs every object under one root and returns that root together with the sky material. The flat
// layers lie almost in one plane, so their heights decide what shows: grass at -0.01, asphalt at
// 0.004, painted line at 0.008. At equal heights they would flicker through each other.
CategoryEnvironment BuildBeginnerEnvironment(engine::Transform* parent) {
  EnvironmentKit& kit = EnvironmentKit::Get();
  CategoryEnvironment env;
  env.surroundings = engine::GameObject::Create("BeginnerLevel", parent);
  engine::Transform* root = &env.surroundings->transform();

  Ground("Grass", root, 900.0f, -0.01f, Textured(kit.grass, glm::vec4(1.0f), "TrainingGrass", 0.0f), 6.0f);
  // With kPadHalf at 66 the pad ends at 67, so the 0.6 m thick kerb centred on 66 stands wholly on
  // asphalt.
  Slab("TrainingPad", root, {0, 0}, {2 * kPadHalf + 2.0f, 2 * kPadHalf + 2.0f}, 0.004f,
       Textured(kit.asphalt, {1.12f, 1.12f, 1.12f, 1.0f}, "TrainingAsphalt", 0.05f), 5.0f);
  // A white line round the pad's edge.
  auto paint = engine::Material::Lit({0.95f, 0.95f, 0.9f, 1.0f}, "PadLine");
  // Sides 0 and 1 run along x at z = -64 and 64, sides 2 and 3 along z at x = -64 and 64.
  for (int side = 0; side < 4; ++side) {
    const bool alongX = side < 2;
    const float at = (side % 2 == 0 ? -1.0f : 1.0f) * (kPadHalf - 2.0f);
    Slab("PadLine", root, alongX ? glm::vec2(0, at) : glm::vec2(at, 0),
         alongX ? glm::vec2(2 * kPadHalf - 4.0f, 0.25f) : glm::vec2(0.25f, 2 * kPadHalf - 4.0f), 0.008f, paint, 1.0f);
  }
  EdgeKerb(root, Textured(kit.concrete, glm::vec4(1.0f), "TrainingKerb"));

  // The training centre and its tower, north of the pad.
  auto facade = Facade(kit.facadeDay, glm::vec4(1.0f), false, "TrainingCentre");
  Building(root, {-20.0f, 0.0f, -86.0f}, {44.0f, 8.0f, 14.0f}, facade);
  Building(root, {18.0f, 0.0f, -84.0f}, {7.0f, 18.0f, 7.0f}, facade);
  auto roof = engine::Material::Lit({0.75f, 0.25f, 0.2f, 1.0f}, "TowerRoof");
  // Four segments and a zero top radius make a pyramid. The 45 degree turn lines its edges up with
  // the tower walls, and 19.5 is the 18 m wall plus half the roof's 3 m.
  auto cap = std::make_shared<engine::Mesh>(engine::Primitives::Cylinder(5.6f, 0.0f, 3.0f, 4));
  Prop("TowerRoof", root, cap, roof, {18.0f, 19.5f, -84.0f}, 45.0f);

  // Flags along the front of the centre.
  auto pole = std::make_shared<engine::Mesh>(engine::Primitives::Cylinder(0.06f, 8.0f, 8));
  // The cylinder is centred on its origin, so half its height lifts the foot to y = 0.
  pole->Transform(glm::translate(glm::mat4(1.0f), {0.0f, 4.0f, 0.0f}));
  auto cloth = std::make_shared<engine::Mesh>(engine::Primitives::Box({1.6f, 1.0f, 0.03f}));
  const glm::vec4 flagColours[] = {
      {0.9f, 0.2f, 0.2f, 1}, {0.2f, 0.5f, 0.95f, 1}, {1.0f, 0.8f, 0.1f, 1}, {0.2f, 0.75f, 0.35f, 1}};
  for (int i = 0; i < 4; ++i) {
    const float x = -34.0f + 9.0f * i;
    Prop("FlagPole", root, pole, kit.lampMetal, {x, 0.0f, -76.0f});
    // Half the 1.6 m cloth is 0.8, so an offset of 0.85 puts its inner edge just inside the pole's
    // 0.06 radius.
    Prop("Flag", root, cloth, engine::Material::Lit(flagColours[i], "Flag"), {x + 0.85f, 7.3f, -76.0f});
  }

  // Trees in loose rings, hedges along the south side.
  for (int i = 0; i < 64; ++i) {
    const float a = i * 2.39996f;  // golden angle
    // The radius stays from 80 up to below 170: i = 3 gives 111 mod 90 = 21, so 101. No random
    // source is used, so the layout is the same on each run.
    const float r = 80.0f + std::fmod(i * 37.0f, 90.0f);
    const glm::vec3 p{std::cos(a) * r, 0.0f, std::sin(a) * r};
    if (p.z < -70.0f && std::abs(p.x) < 50.0f) continue;  // keep the centre in view
    Tree(root, p, 0.9f + std::fmod(i * 0.37f, 0.8f));
  }
  auto hedge = std::make_shared<engine::Mesh>(engine::Primitives::RoundedBox({10.0f, 1.4f, 1.6f}, 0.6f));
  hedge->Transform(glm::translate(glm::mat4(1.0f), {0.0f, 0.7f, 0.0f}));
  // Eleven 10 m hedges at 11.5 m steps leave gaps of 1.5 m.
  for (int i = -5; i <= 5; ++i) Prop("Hedge", root, hedge, kit.leaves, {i * 11.5f, 0.0f, 74.0f});
  auto bench = kit.bench;
  for (float x : {-40.0f, -12.0f, 16.0f, 44.0f})
    Prop("Bench", root, bench, engine::Material::Lit({0.55f, 0.38f, 0.22f, 1.0f}, "Bench"), {x, 0.0f, 70.5f}, 180.0f);

  // Green hills far off.
  auto hill = std::make_shared<engine::Mesh>(engine::Primitives::Sphere(1.0f, 24, 12));
  auto hillGreen = engine::Material::Lit({0.32f, 0.55f, 0.3f, 1.0f}, "Hills");
  // Nine steps of 0.7 rad come to 6.3, almost a full circle, so the ring closes evenly. The
  // remainders by 3 and by 4 together give each hill its own size.
  for (int i = 0; i < 9; ++i) {
    const float a = i * 0.7f + 0.3f;
    engine::GameObject* h = Prop("Hill", root, hill, hillGreen, {std::cos(a) * 320.0f, -6.0f, std::sin(a) * 320.0f});
    h->transform().SetLocalScale({90.0f + 20.0f * (i % 3), 26.0f + 8.0f * (i % 4), 70.0f});
    h->GetComponent<engine::MeshRenderer>()->castShadows = false;
  }

  engine::SkyParams sky = engine::SkyParams::Day();
  sky.topColor = {0.22f, 0.48f, 0.92f};
  sky.horizonColor = {0.78f, 0.88f, 0.98f};
  sky.groundColor = {0.5f, 0.55f, 0.42f};
  env.sky = engine::Material::Sky(sky, "BeginnerSky");
  return env;
}

}  // namespace content
