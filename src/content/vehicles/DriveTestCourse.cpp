/*
 * Builds a flat driving course out of primitive shapes, running from a start near z = 0 towards
 * negative z. Floor tiles and walls go through one helper that pairs a box mesh with a collider of
 * equal size, while grass and painted lines are meshes alone and so have no part in collisions.
 * Cones and the goal carry tags as well as colliders. Nothing is returned: the objects are created
 * by name and left in place.
 */
#include "content/vehicles/DriveTestCourse.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/levels/ObstacleKind.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::MeshRenderer;
using engine::Primitives;

// One `size` feeds both mesh and collider, so what is seen and what is hit agree. `at` is the
// box's centre: a wall 1.6 high stands on the ground at y = 0.8.
GameObject* Solid(const std::string& name, const glm::vec3& size, const glm::vec3& at, const engine::MaterialPtr& m) {
  GameObject* go = GameObject::Create(name);
  go->AddComponent<MeshRenderer>(std::make_shared<Mesh>(Primitives::Box(size)), m);
  go->AddComponent<engine::BoxCollider>()->SetSize(size);
  go->transform().SetPosition(at);
  return go;
}

}  // namespace

void BuildDriveTestCourse() {
  auto asphalt = Material::Lit({0.25f, 0.27f, 0.31f, 1.0f}, "TestAsphalt");
  auto grass = Material::Lit({0.4f, 0.63f, 0.3f, 1.0f}, "TestGrass");
  auto paint = Material::Lit({0.95f, 0.95f, 0.9f, 1.0f}, "TestLinePaint");
  auto wall = Material::Lit({0.78f, 0.74f, 0.68f, 1.0f}, "TestWall");
  auto cone = Material::Lit({1.0f, 0.45f, 0.1f, 1.0f}, "TestCone");
  auto goal = Material::Emissive({0.2f, 0.85f, 0.35f, 1.0f}, {0.1f, 0.5f, 0.2f}, "TestGoal");

  GameObject* lawn = GameObject::Create("Grass");
  lawn->AddComponent<MeshRenderer>(std::make_shared<Mesh>(Primitives::Plane({400.0f, 400.0f})), grass);
  // A centimetre below the asphalt's top at y = 0, so the two surfaces don't flicker where they
  // overlap.
  lawn->transform().SetPosition({0.0f, -0.01f, 0.0f});
  // The floor in 40 m tiles: the wheels' rays keep their hits on boxes of that size.
  for (int x = -1; x <= 1; ++x)
    for (int z = 0; z < 3; ++z) {
      // Tile centres fall at z = 10, -30 and -70, so the floor runs without gaps from z = 30 to
      // -90.
      GameObject* tile = Solid("Floor", {40.0f, 1.0f, 40.0f}, {40.0f * x, -0.5f, 10.0f - 40.0f * z}, asphalt);
      tile->GetComponent<MeshRenderer>()->castShadows = false;
    }
  for (int i = 0; i < 8; ++i)
    for (float x : {-4.0f, 4.0f}) {
      GameObject* lane = GameObject::Create("LaneLine");
      lane->AddComponent<MeshRenderer>(std::make_shared<Mesh>(Primitives::Box({0.15f, 0.02f, 2.5f})), paint);
      lane->transform().SetPosition({x, 0.01f, 6.0f - 6.0f * static_cast<float>(i)});
    }
  Solid("FarWall", {30.0f, 1.6f, 0.4f}, {0.0f, 0.8f, -62.0f}, wall);
  Solid("SideWallLeft", {0.4f, 1.2f, 60.0f}, {-15.0f, 0.6f, -30.0f}, wall);
  Solid("SideWallRight", {0.4f, 1.2f, 60.0f}, {15.0f, 0.6f, -30.0f}, wall);
  // A back wall close behind the start, for the chase camera to keep out of.
  Solid("BackWall", {30.0f, 2.5f, 0.4f}, {0.0f, 1.25f, 9.0f}, wall);

  // All five cones share this mesh; the collider's radius and height below must be changed along
  // with it.
  auto coneMesh = std::make_shared<Mesh>(Primitives::Cone(0.25f, 0.7f));
  for (int i = 0; i < 5; ++i) {
    GameObject* c = GameObject::Create("Cone");
    c->tag = "Obstacle";
    c->AddComponent<game::ObstacleKind>()->kind = game::ObstacleKindId::Cone;
    c->AddComponent<MeshRenderer>(coneMesh, cone);
    auto* col = c->AddComponent<engine::CylinderCollider>();
    col->SetRadius(0.25f);
    col->SetHeight(0.7f);
    // Even cones stand left and odd ones right, 5 m apart: (-2.5, -18), (2.5, -23), and so on to
    // (-2.5, -38).
    c->transform().SetPosition({i % 2 ? 2.5f : -2.5f, 0.35f, -18.0f - 5.0f * static_cast<float>(i)});
  }

  // The bay at the far end, marked out, with the goal in it.
  for (float x : {-1.6f, 1.6f}) {
    GameObject* side = GameObject::Create("BayLine");
    side->AddComponent<MeshRenderer>(std::make_shared<Mesh>(Primitives::Box({0.15f, 0.02f, 5.5f})), paint);
    side->transform().SetPosition({x + 6.0f, 0.01f, -52.0f});
  }
  GameObject* cube = GameObject::Create("LevelPassedCube");
  cube->tag = "LevelPassedCube";
  cube->AddComponent<MeshRenderer>(std::make_shared<Mesh>(Primitives::Box({3.0f, 0.05f, 5.3f})), goal);
  auto* trigger = cube->AddComponent<engine::BoxCollider>();
  // Taller than the thin visible slab, reaching about half a metre above the floor; as a trigger
  // it detects a car without blocking it.
  trigger->SetSize({3.0f, 1.0f, 5.3f});
  trigger->SetIsTrigger(true);
  cube->transform().SetPosition({6.0f, 0.02f, -52.0f});
}

}  // namespace content
