// The course's obstacles: one object tagged "Obstacle" each, its collider the outline the
// course checks used (ObstacleGeometry.h), its look made of the kit's shared meshes, and its
// kind (ObstacleKind) on it, or on the gate above a gate's two parts.
#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "content/levels/CourseBuilderParts.h"
#include "content/levels/CourseKit.h"
#include "content/levels/ObstacleGeometry.h"
#include "content/vehicles/ParkedCarLook.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Light.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/levels/BarrierBlinking.h"
#include "game/levels/Blinking.h"
#include "game/levels/ConeBlinking.h"
#include "game/levels/ObstacleKind.h"

namespace content::course_parts {

namespace {

using engine::GameObject;
using engine::Mesh;
using engine::Primitives;

constexpr const char* kObstacleTag = "Obstacle";
// A car body cannot ride over an obstacle lower than this: its collider reaches at least here.
constexpr float kMinColliderHeight = 0.6f;

float F(double v) { return static_cast<float>(v); }

Mesh Moved(Mesh mesh, const glm::vec3& by) {
  mesh.Transform(glm::translate(glm::mat4(1.0f), by));
  return mesh;
}

void Place(GameObject* go, double x, double z, double yaw) {
  go->transform().SetPosition({F(x), 0.0f, F(z)});
  go->transform().SetEulerAngles({0.0f, F(yaw), 0.0f});
}

GameObject* Tagged(const char* name, engine::Transform* parent) {
  GameObject* go = GameObject::Create(name, parent);
  go->tag = kObstacleTag;
  return go;
}

engine::MeshRenderer* Show(GameObject* go, const engine::MeshPtr& mesh, const engine::MaterialPtr& material) {
  return go->AddComponent<engine::MeshRenderer>(mesh, material);
}

void Cylinder(GameObject* go, double radius, double height) {
  auto* c = go->AddComponent<engine::CylinderCollider>();
  c->SetRadius(F(radius));
  c->SetHeight(F(height));
  c->SetCenter({0.0f, F(height) * 0.5f, 0.0f});
}

// A box of `size` standing on the object's origin.
void Box(GameObject* go, const Size3& size) {
  auto* c = go->AddComponent<engine::BoxCollider>();
  c->SetSize({F(size.x), F(size.y), F(size.z)});
  c->SetCenter({0.0f, F(size.y) * 0.5f, 0.0f});
}

// A unit box scaled to the obstacle (its collider scales with it).
void ScaledBox(GameObject* go, const Size3& size, const engine::MaterialPtr& material) {
  go->transform().SetLocalScale({F(size.x), F(size.y), F(size.z)});
  Show(go, CourseKit::Get().unitBox, material);
  auto* c = go->AddComponent<engine::BoxCollider>();
  const float height = std::max(F(size.y), kMinColliderHeight);
  c->SetSize({1.0f, height / F(size.y), 1.0f});
  c->SetCenter({0.0f, height * 0.5f / F(size.y), 0.0f});
}

// Struck, it flashes between its own look and the kit's "struck" material.
void Blink(GameObject* go, const engine::MaterialPtr& normal) {
  auto* b = go->AddComponent<game::Blinking>();
  b->material1 = normal;
  b->material2 = CourseKit::Get().struck;
}

GameObject* Cone(const Obstacle& o, engine::Transform* parent) {
  CourseKit& kit = CourseKit::Get();
  GameObject* cone = GameObject::Create("Cone", parent);
  Place(cone, o.x, o.z, o.yaw);
  // ConeBlinking paints the body and its parent's first child: the foot.
  Show(GameObject::Create("ConeBase", &cone->transform()), kit.coneBase, kit.coneOrange);
  GameObject* body = Tagged("ConeBody", &cone->transform());
  Show(body, kit.coneBody, kit.coneOrange);
  Cylinder(body, kConeRadius, kConeHeight);
  auto* blink = body->AddComponent<game::ConeBlinking>();
  blink->coneMaterial1 = kit.coneOrange;
  blink->coneMaterial2 = kit.struck;
  Show(GameObject::Create("ConeStripes", &body->transform()), kit.coneStripes, kit.reflective);
  return body;
}

GameObject* Round(const char* name, const Obstacle& o, engine::Transform* parent, const engine::MeshPtr& mesh,
                  const engine::MaterialPtr& material, double radius, double height) {
  GameObject* go = Tagged(name, parent);
  Place(go, o.x, o.z, o.yaw);
  Show(go, mesh, material);
  Cylinder(go, radius, height);
  Blink(go, material);
  return go;
}

Mesh BarrierFrame(const glm::vec3& size) {
  Mesh out;
  const float half = size.z * 0.5f - 0.12f;
  for (float z : {-half, half}) {
    out.Append(Primitives::Box({size.x, 0.06f, 0.14f}), glm::translate(glm::mat4(1.0f), {0.0f, 0.03f, z}));
    out.Append(Primitives::Box({0.06f, size.y, 0.06f}), glm::translate(glm::mat4(1.0f), {0.0f, size.y * 0.5f, z}));
  }
  return out;
}

// The barrier's board: red and white blocks a quarter of a metre long.
Mesh BarrierPanel(const glm::vec3& size) {
  Mesh out;
  const int blocks = std::max(2, static_cast<int>(std::round(size.z / 0.25f)));
  const float step = size.z / static_cast<float>(blocks);
  const float height = size.y * 0.45f;
  for (int i = 0; i < blocks; ++i) {
    Mesh block = Primitives::Box({0.05f, height, step});
    block.SetColor(i % 2 == 0 ? glm::vec4(0.86f, 0.1f, 0.1f, 1.0f) : glm::vec4(1.0f));
    const float z = -size.z * 0.5f + step * (static_cast<float>(i) + 0.5f);
    out.Append(block, glm::translate(glm::mat4(1.0f), {0.0f, size.y - height * 0.5f - 0.04f, z}));
  }
  return out;
}

GameObject* Barrier(const Obstacle& o, engine::Transform* parent) {
  CourseKit& kit = CourseKit::Get();
  GameObject* barrier = Tagged("Barrier", parent);
  Place(barrier, o.x, o.z, o.yaw);
  Box(barrier, o.size);
  const glm::vec3 size{F(o.size.x), F(o.size.y), F(o.size.z)};
  Show(GameObject::Create("Frame", &barrier->transform()), kit.Cached("barrier-frame", BarrierFrame, size),
       kit.barrierFrame);
  // BarrierBlinking paints only the second child, the striped board.
  Show(GameObject::Create("Panel", &barrier->transform()), kit.Cached("barrier-panel", BarrierPanel, size),
       kit.barrierStripes);
  auto* blink = barrier->AddComponent<game::BarrierBlinking>();
  blink->barrierMaterial1 = kit.barrierStripes;
  blink->barrierMaterial2 = kit.struck;
  return barrier;
}

GameObject* Crate(const Obstacle& o, int index, engine::Transform* parent) {
  CourseKit& kit = CourseKit::Get();
  // Tall or long ones are shipping containers, the rest wooden crates.
  const bool container = o.size.y >= 1.8 || o.size.z > 2.5;
  GameObject* crate = Tagged(container ? "Container" : "Crate", parent);
  Place(crate, o.x, o.z, o.yaw);
  const engine::MaterialPtr material = container ? kit.ContainerPaint(index) : kit.wood;
  ScaledBox(crate, o.size, material);
  Blink(crate, material);
  return crate;
}

// A car of the same bodies as the player's, scaled into the course's box; the box stays its
// collider, so what a course was checked against is what the player hits.
GameObject* ParkedCar(const Obstacle& o, engine::Transform* parent) {
  GameObject* car = Tagged("ParkedCar", parent);
  Place(car, o.x, o.z, o.yaw);
  Box(car, o.size);
  const glm::vec3 size{F(o.size.x), F(o.size.y), F(o.size.z)};
  const engine::MaterialPtr paint = CourseKit::Get().Paint(o.colour);
  BuildParkedCarLook(car, size, ParkedCarModel(size, o.x, o.z), paint);
  Blink(car, paint);
  return car;
}

GameObject* Wall(const Obstacle& o, engine::Transform* parent) {
  CourseKit& kit = CourseKit::Get();
  GameObject* wall = Tagged("Wall", parent);
  Place(wall, o.x, o.z, o.yaw);
  ScaledBox(wall, o.size, o.size.y >= 2.0 ? kit.brick : kit.concrete);
  return wall;
}

GameObject* Kerb(const Obstacle& o, engine::Transform* parent) {
  GameObject* kerb = Tagged("Kerb", parent);
  Place(kerb, o.x, o.z, o.yaw);
  ScaledBox(kerb, o.size, CourseKit::Get().kerbPaint);
  return kerb;
}

Mesh GateArmMesh(const glm::vec3& size) {
  // Along +x from the hinge, red and white bands half a metre long.
  Mesh out;
  const float length = size.x;
  const int bands = std::max(2, static_cast<int>(std::round(length / 0.5f)));
  const float step = length / static_cast<float>(bands);
  const float r = static_cast<float>(kGateArmThickness) * 0.5f;
  for (int i = 0; i < bands; ++i) {
    Mesh band = Primitives::Cylinder(r, step, 12);
    band.SetColor(i % 2 == 0 ? glm::vec4(1.0f) : glm::vec4(0.86f, 0.1f, 0.1f, 1.0f));
    glm::mat4 m = glm::translate(glm::mat4(1.0f), {step * (static_cast<float>(i) + 0.5f), 0.0f, 0.0f});
    out.Append(band, glm::rotate(m, glm::radians(90.0f), glm::vec3(0, 0, 1)));
  }
  return out;
}

// One cycle of the arm: it rises for `move`, stays up for `up`, falls for `move` and stays
// down for the rest of the period, turning about the gate's own z axis (+x swings up to +y).
engine::AnimationClipPtr GateClip(const GateTiming& t) {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = "GateArm";
  clip->loop = true;
  engine::AnimationTrack& arm = clip->AddTrack();
  const float move = F(t.move), up = F(t.up), period = F(t.period);
  arm.AddRotation(0.0f, {0, 0, 0});
  arm.AddRotation(move, {0, 0, 90});
  arm.AddRotation(move + up, {0, 0, 90});
  arm.AddRotation(move * 2.0f + up, {0, 0, 0});
  arm.AddRotation(period, {0, 0, 0});
  return clip;
}

GameObject* Gate(const Obstacle& o, engine::Transform* parent) {
  CourseKit& kit = CourseKit::Get();
  GameObject* gate = GameObject::Create("BarrierGate", parent);
  Place(gate, o.x, o.z, o.yaw);

  GameObject* support = Tagged("BarreraSupport", &gate->transform());
  Show(support, kit.gateSupport, kit.gatePost);
  Box(support, kGateSupportSize);

  // The arm's object sits on the hinge; its collider and mesh reach out along +x.
  GameObject* arm = Tagged("BarreraCylinder", &gate->transform());
  arm->transform().SetLocalPosition({0.0f, F(kGateArmHeight), 0.0f});
  const float length = F(o.armLength), thick = F(kGateArmThickness);
  Show(arm, kit.Cached("gate-arm", GateArmMesh, {length, thick, thick}), kit.gateArm);
  auto* c = arm->AddComponent<engine::BoxCollider>();
  c->SetSize({length, thick, thick});
  c->SetCenter({length * 0.5f, 0.0f, 0.0f});
  auto* animator = arm->AddComponent<engine::Animator>(GateClip(o.timing));
  animator->time = F(o.timing.phase);
  animator->Apply();
  return support;
}

// The roof's frame: beams across the top of the walls, and one over the door.
Mesh GarageRoofFrame(const glm::vec3& size) {
  Mesh out;
  const float beam = 0.12f;
  const int spans = std::max(2, static_cast<int>(std::round(size.z / 1.4f)));
  for (int i = 0; i <= spans; ++i) {
    const float z = -size.z * 0.5f + 0.06f + (size.z - 0.12f) * static_cast<float>(i) / static_cast<float>(spans);
    out.Append(Primitives::Box({size.x, beam, 0.12f}),
               glm::translate(glm::mat4(1.0f), {0.0f, size.y - beam * 0.5f, z}));
  }
  return out;
}

// Clear sheets resting on the frame.
Mesh GarageRoofSheet(const glm::vec3& size) {
  return Moved(Primitives::Box({size.x, 0.03f, size.z}), {0.0f, size.y + 0.015f, 0.0f});
}

// The roller door rolled up under the lintel: its drum's housing, the bottom rail showing under
// it, and the two guide rails down the sides of the opening. All of it stands above the cars.
Mesh GarageDoorRolled(const glm::vec3& size) {
  Mesh out;
  const float t = static_cast<float>(kGarageWallThickness);
  const float inside = size.x - 2.0f * t;
  const float front = -size.z * 0.5f;
  const float top = size.y - 0.12f;
  Mesh drum = Primitives::Box({inside, 0.34f, 0.34f});
  drum.SetColor({0.78f, 0.79f, 0.8f, 1.0f});
  out.Append(drum, glm::translate(glm::mat4(1.0f), {0.0f, top - 0.17f, front + 0.2f}));
  // Ribs along the drum, so it reads as a rolled door rather than a beam.
  for (int i = 0; i < 3; ++i) {
    Mesh rib = Primitives::Box({inside, 0.03f, 0.02f});
    rib.SetColor({0.55f, 0.56f, 0.58f, 1.0f});
    out.Append(rib, glm::translate(glm::mat4(1.0f), {0.0f, top - 0.07f - 0.1f * static_cast<float>(i), front + 0.02f}));
  }
  Mesh rail = Primitives::Box({inside, 0.1f, 0.06f});
  rail.SetColor({0.3f, 0.31f, 0.33f, 1.0f});
  out.Append(rail, glm::translate(glm::mat4(1.0f), {0.0f, top - 0.39f, front + 0.2f}));
  const float railHeight = top - 0.34f;
  for (float sgn : {-1.0f, 1.0f}) {
    Mesh guide = Primitives::Box({0.05f, railHeight, 0.08f});
    guide.SetColor({0.45f, 0.46f, 0.48f, 1.0f});
    out.Append(guide,
               glm::translate(glm::mat4(1.0f), {sgn * (inside * 0.5f - 0.025f), railHeight * 0.5f, front + 0.2f}));
  }
  return out;
}

// A concrete floor between the walls and a yellow and black strip where the bonnet should stop.
Mesh GarageFloor(const glm::vec3& size) {
  Mesh out;
  const float t = static_cast<float>(kGarageWallThickness);
  const float inside = size.x - 2.0f * t;
  Mesh slab = Primitives::Box({inside, 0.004f, size.z - t});
  slab.SetColor({0.5f, 0.5f, 0.52f, 1.0f});
  out.Append(slab, glm::translate(glm::mat4(1.0f), {0.0f, 0.002f, -t * 0.5f}));
  const int blocks = std::max(4, static_cast<int>(std::round(inside / 0.3f)));
  const float step = inside / static_cast<float>(blocks);
  for (int i = 0; i < blocks; ++i) {
    Mesh block = Primitives::Box({step, 0.008f, 0.3f});
    block.SetColor(i % 2 == 0 ? glm::vec4(0.95f, 0.75f, 0.1f, 1.0f) : glm::vec4(0.08f, 0.08f, 0.08f, 1.0f));
    const float x = -inside * 0.5f + step * (static_cast<float>(i) + 0.5f);
    out.Append(block, glm::translate(glm::mat4(1.0f), {x, 0.004f, size.z * 0.5f - t - 0.35f}));
  }
  return out;
}

Mesh GarageLight(const glm::vec3& size) {
  return Moved(Primitives::Box({0.16f, 0.05f, std::min(1.6f, size.z * 0.3f)}), {0.0f, size.y - 0.16f, 0.0f});
}

// Three walls of the course's colour, each tagged "Obstacle"; the kind sits on the garage above
// them. Returns the left wall.
GameObject* Garage(const Obstacle& o, engine::Transform* parent) {
  CourseKit& kit = CourseKit::Get();
  GameObject* garage = GameObject::Create("Garage", parent);
  Place(garage, o.x, o.z, o.yaw);
  const engine::MaterialPtr paint = kit.Paint(o.colour);
  const double t = kGarageWallThickness;
  const struct {
    const char* name;
    glm::vec3 at;
    Size3 size;
  } walls[] = {
      {"GarageWallLeft", {F(-(o.size.x - t) * 0.5), 0.0f, 0.0f}, {t, o.size.y, o.size.z}},
      {"GarageWallRight", {F((o.size.x - t) * 0.5), 0.0f, 0.0f}, {t, o.size.y, o.size.z}},
      {"GarageWallBack", {0.0f, 0.0f, F((o.size.z - t) * 0.5)}, {o.size.x - 2.0 * t, o.size.y, t}},
  };
  GameObject* first = nullptr;
  for (const auto& w : walls) {
    GameObject* wall = Tagged(w.name, &garage->transform());
    wall->transform().SetLocalPosition(w.at);
    ScaledBox(wall, w.size, paint);
    if (!first) first = wall;
  }
  const glm::vec3 size{F(o.size.x), F(o.size.y), F(o.size.z)};
  auto part = [&](const char* name, const char* key, Mesh (*make)(const glm::vec3&), const engine::MaterialPtr& m) {
    Show(GameObject::Create(name, &garage->transform()), kit.Cached(key, make, size), m);
  };
  part("GarageRoof", "garage-roof", GarageRoofFrame, kit.lampMetal);
  part("GarageRoofSheet", "garage-sheet", GarageRoofSheet, kit.garageRoof);
  part("GarageDoor", "garage-door", GarageDoorRolled, kit.garageDoor);
  part("GarageFloor", "garage-floor", GarageFloor, kit.garageFloor);
  part("GarageLight", "garage-light", GarageLight, kit.lampGlow);
  // The strip lights the inside: at night the walls keep the street lamps' glow off the floor.
  GameObject* bulb = GameObject::Create("GarageBulb", &garage->transform());
  bulb->transform().SetLocalPosition({0.0f, size.y - 0.25f, 0.0f});
  bulb->transform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});  // shining straight down
  auto* light = bulb->AddComponent<engine::Light>(engine::LightType::Spot);
  light->color = {1.0f, 0.94f, 0.82f};
  light->intensity = 1.8f;
  light->range = size.y + 3.0f;
  light->spotAngle = 150.0f;
  light->innerSpotAngle = 100.0f;
  return first;
}

GameObject* BuildParts(const Obstacle& o, int index, engine::Transform* parent) {
  CourseKit& kit = CourseKit::Get();
  switch (o.type) {
    case ObstacleType::Cone: return Cone(o, parent);
    case ObstacleType::Bollard: {
      GameObject* bollard = Round("Bollard", o, parent, kit.bollard, kit.bollardYellow, kBollardRadius, kBollardHeight);
      Show(GameObject::Create("Band", &bollard->transform()), kit.bollardBand, kit.reflective);
      return bollard;
    }
    case ObstacleType::TyreStack:
      return Round("TyreStack", o, parent, kit.tyreStack, kit.rubber, kTyreStackRadius, kTyreStackHeight);
    case ObstacleType::Barrier: return Barrier(o, parent);
    case ObstacleType::Crate: return Crate(o, index, parent);
    case ObstacleType::ParkedCar: return ParkedCar(o, parent);
    case ObstacleType::Wall: return Wall(o, parent);
    case ObstacleType::Kerb: return Kerb(o, parent);
    case ObstacleType::BarrierGate: return Gate(o, parent);
    case ObstacleType::Garage: return Garage(o, parent);
  }
  return nullptr;
}

game::ObstacleKindId KindOf(ObstacleType type) {
  switch (type) {
    case ObstacleType::Cone: return game::ObstacleKindId::Cone;
    case ObstacleType::Barrier: return game::ObstacleKindId::Barrier;
    case ObstacleType::Bollard: return game::ObstacleKindId::Bollard;
    case ObstacleType::Crate: return game::ObstacleKindId::Crate;
    case ObstacleType::TyreStack: return game::ObstacleKindId::TyreStack;
    case ObstacleType::ParkedCar: return game::ObstacleKindId::ParkedCar;
    case ObstacleType::Wall: return game::ObstacleKindId::Wall;
    case ObstacleType::Kerb: return game::ObstacleKindId::Kerb;
    case ObstacleType::BarrierGate: return game::ObstacleKindId::BarrierGate;
    case ObstacleType::Garage: return game::ObstacleKindId::Garage;
  }
  return game::ObstacleKindId::Wall;
}

}  // namespace

GameObject* BuildObstacle(const Obstacle& o, int index, engine::Transform* parent) {
  GameObject* tagged = BuildParts(o, index, parent);
  if (!tagged) return nullptr;
  // A gate has two tagged parts, its support and its arm, a garage three walls: the kind sits on
  // the object above them.
  GameObject* carrier = tagged;
  if ((o.type == ObstacleType::BarrierGate || o.type == ObstacleType::Garage) && tagged->transform().parent())
    carrier = tagged->transform().parent()->gameObject();
  carrier->AddComponent<game::ObstacleKind>()->kind = KindOf(o.type);
  return tagged;
}

}  // namespace content::course_parts
