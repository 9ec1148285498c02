/*
 * Turns a vehicle design into a tree of scene objects under one root. The body shape is worked out
 * first, and its vehicle-frame coordinates serve directly as local positions of the root's
 * children. The physics body and the controller go on the root before the wheels, lamps and
 * exhausts, because those loops hand their objects to the controller as they make them. The
 * material set is built separately and passed in, so several vehicles can share it, while the
 * paint comes from the design. Lamps start dark and are registered both with the controller and
 * with the component for night lights.
 */
#include "content/vehicles/VehicleBuilder.h"

#include <memory>
#include <utility>
#include <vector>

#include "content/vehicles/VehicleArt.h"
#include "content/vehicles/VehicleBodyShape.h"
#include "content/vehicles/VehicleLamps.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/vehicle/VehicleController.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Light;
using engine::LightType;
using engine::Material;
using engine::MaterialPtr;
using engine::Mesh;
using engine::MeshRenderer;

// Makes a new material on each call, so changing one result leaves the others as they were.
MaterialPtr Shiny(const glm::vec4& colour, float specular, float shininess, const std::string& name) {
  MaterialPtr m = Material::Lit(colour, name);
  m->specular = specular;
  m->shininess = shininess;
  return m;
}

GameObject* Part(const std::string& name, engine::Transform* parent, engine::MeshPtr mesh,
                 const MaterialPtr& material) {
  GameObject* go = GameObject::Create(name, parent);
  go->AddComponent<MeshRenderer>(std::move(mesh), material);
  return go;
}

// Wraps a mesh used by a single part. A mesh meant for several parts has to be made shared first
// and passed to the overload above, as the lamp lenses are.
GameObject* Part(const std::string& name, engine::Transform* parent, Mesh mesh, const MaterialPtr& material) {
  return Part(name, parent, std::make_shared<Mesh>(std::move(mesh)), material);
}

// The lamps' lenses: a pair of the same size shares one mesh, so the two draw together.
class LampMeshes {
 public:
  // Sizes are compared exactly, so two lamps share a mesh only if all three floats are equal; a
  // tiny difference gives a second mesh. Position plays no part, since the caller places the
  // object.
  engine::MeshPtr Of(const glm::vec3& size) {
    for (const auto& [s, mesh] : meshes_)
      if (s == size) return mesh;
    meshes_.emplace_back(size, std::make_shared<Mesh>(engine::Primitives::Box(size)));
    return meshes_.back().second;
  }

 private:
  // A plain list searched from the front, which is enough for the few lens sizes of one vehicle.
  std::vector<std::pair<glm::vec3, engine::MeshPtr>> meshes_;
};

// A lamp's glowing part: dark (light off, lens hidden) until the controller lights it.
GameObject* Lamp(const std::string& name, engine::Transform* parent, const BoxSpec& box, const MaterialPtr& glow,
                 LightType type, LampMeshes& meshes) {
  GameObject* go = Part(name, parent, meshes.Of(box.size), glow);
  go->transform().SetLocalPosition(box.center);
  // Only the renderer and the light are switched off, not the object, so lighting a lamp means
  // enabling those two.
  go->GetComponent<MeshRenderer>()->enabled = false;
  go->GetComponent<MeshRenderer>()->castShadows = false;
  auto* light = go->AddComponent<Light>(type);
  light->SetEnabled(false);
  return go;
}

engine::ParticleSystem* Exhaust(const std::string& name, engine::Transform* parent, const glm::vec3& at,
                                uint32_t seed) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform().SetLocalPosition(at);
  // Particles leave along the object's forward: turned round, that is out of the back.
  go->transform().SetLocalEulerAngles({-8.0f, 180.0f, 0.0f});
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  // At 14 particles a second living at most 1.1 s, about 15 are alive at once, well under this
  // cap.
  ps->maxParticles = 50;
  ps->emissionRate = 14.0f;
  ps->startLifetime = {0.6f, 1.1f};
  ps->startSpeed = {0.6f, 1.3f};
  ps->startSize = {0.07f, 0.12f};
  ps->endSizeMultiplier = 4.0f;
  ps->startColor = {0.78f, 0.79f, 0.82f, 0.55f};
  ps->endColor = {0.85f, 0.86f, 0.88f, 0.0f};
  // Upward, so the smoke rises while drag slows it, the puffs grow to four times their size and
  // the alpha fades to zero.
  ps->gravity = {0.0f, 0.35f, 0.0f};
  ps->drag = 0.9f;
  ps->coneAngle = 22.0f;
  ps->shapeRadius = 0.02f;
  ps->seed = seed;
  return ps;
}

}  // namespace

VehicleMaterials VehicleMaterials::Make() {
  VehicleMaterials m;
  // Dark tinted glass that mirrors the sky: by night it still shows the windows, not holes.
  m.glass = Shiny({0.08f, 0.11f, 0.15f, 1.0f}, 0.9f, 110.0f, "VehicleGlass");
  m.glass->reflection = 0.25f;
  // White base colour for trim and chrome, so that the colours stored in the mesh vertices show
  // unchanged.
  m.trim = Shiny(glm::vec4(1.0f), 0.15f, 16.0f, "VehicleTrim");
  m.chrome = Shiny(glm::vec4(1.0f), 1.0f, 96.0f, "VehicleChrome");
  m.rubber = Shiny({0.09f, 0.09f, 0.1f, 1.0f}, 0.06f, 8.0f, "VehicleRubber");
  m.rim = Shiny({0.78f, 0.8f, 0.83f, 1.0f}, 0.8f, 64.0f, "VehicleRim");
  m.headGlow = Material::Emissive({1.0f, 0.97f, 0.88f, 1.0f}, {2.6f, 2.5f, 2.2f}, "HeadLightGlow");
  // Lit with the headlights: a dim red, which the brake lights outshine.
  m.tailGlow = Material::Emissive({0.75f, 0.08f, 0.07f, 1.0f}, {0.9f, 0.05f, 0.04f}, "TailLightGlow");
  m.brakeGlow = Material::Emissive({1.0f, 0.12f, 0.1f, 1.0f}, {2.8f, 0.25f, 0.2f}, "BrakeLightGlow");
  m.reverseGlow = Material::Emissive({1.0f, 1.0f, 1.0f, 1.0f}, {2.2f, 2.2f, 2.2f}, "ReverseLightGlow");
  for (const MaterialPtr& glow : {m.headGlow, m.tailGlow, m.brakeGlow, m.reverseGlow}) glow->castShadows = false;
  return m;
}

BuiltVehicle BuildVehicle(const VehicleDesign& design, const VehicleMaterials& mats, engine::Transform* parent,
                          bool drivable) {
  const VehicleBodyShape shape = MakeVehicleBodyShape(design);
  BuiltVehicle built;
  GameObject* root = GameObject::Create(design.name, parent);
  root->tag = kVehicleTag;
  engine::Transform* rt = &root->transform();
  built.root = root;

  // The paint list must not be empty: its first entry is the starting colour. The painted part is
  // kept in the result so that callers can reach it later.
  built.body = Part("Body", rt, shape.paint, PaintMaterial(design.name, design.paints.front()));
  Part("Glass", rt, shape.glass, mats.glass);
  Part("Trim", rt, shape.trim, mats.trim);
  Part("Chrome", rt, shape.chrome, mats.chrome);

  // Each box gets a child object of its own, numbered from Collider0, and its offset is set on the
  // collider while the child stays at the root's origin.
  for (size_t i = 0; i < shape.colliders.size(); ++i) {
    GameObject* go = GameObject::Create("Collider" + std::to_string(i), rt);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetCenter(shape.colliders[i].center);
    box->SetSize(shape.colliders[i].size);
  }
  GameObject::Create("DriverView", rt)->transform().SetLocalPosition(shape.driverView);
  GameObject::Create("HoodView", rt)->transform().SetLocalPosition(shape.hoodView);

  auto* rb = root->AddComponent<engine::Rigidbody>();
  rb->SetMass(design.tuning.mass);
  // A vehicle that is not drivable is kinematic, so forces and collisions do not push it; it still
  // gets its controller, wheels and lamps.
  rb->SetIsKinematic(!drivable);
  auto* controller = root->AddComponent<engine::VehicleController>();
  controller->tuning = design.tuning;
  built.controller = controller;

  const char* wheelNames[4] = {"WheelFrontLeft", "WheelFrontRight", "WheelRearLeft", "WheelRearRight"};
  // One tyre mesh and one rim mesh serve all four wheels.
  auto tyre = std::make_shared<Mesh>(MakeTyreMesh(shape.wheelRadius, shape.wheelWidth));
  const int spokes = design.model == VehicleModel::Sports ? 10 : design.model == VehicleModel::Pickup ? 6 : 5;
  auto rim = std::make_shared<Mesh>(MakeRimMesh(shape.wheelRadius, shape.wheelWidth, spokes));
  for (int i = 0; i < 4; ++i) {
    GameObject* wheel = GameObject::Create(wheelNames[i], rt);
    wheel->transform().SetLocalPosition(shape.wheelCentres[i]);
    // The rim's face is on the model's +x: the left wheels are turned round to face out.
    if (shape.wheelCentres[i].x < 0.0f) wheel->transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    GameObject::Create("Tyre", &wheel->transform())->AddComponent<MeshRenderer>(tyre, mats.rubber);
    GameObject::Create("Rim", &wheel->transform())->AddComponent<MeshRenderer>(rim, mats.rim);
    // The index carries the meaning: names, wheel centres and this array all run front left, front
    // right, rear left, rear right, so they must be reordered together.
    controller->wheelModels[static_cast<size_t>(i)] = wheel;
  }

  const char* sides[2] = {"Left", "Right"};
  LampMeshes lenses;
  auto* lamps = root->AddComponent<VehicleLamps>();
  lamps->controller = controller;
  // Lamps come left first, so even indices are named Left and odd ones Right; a third lamp would
  // be called Left again.
  for (size_t i = 0; i < shape.headLights.size(); ++i) {
    GameObject* lamp =
        Lamp(std::string("HeadLight") + sides[i % 2], rt, shape.headLights[i], mats.headGlow, LightType::Spot, lenses);
    // Dipped: the pool of light lies on the ground a few metres ahead and reaches the obstacles.
    lamp->transform().SetLocalEulerAngles({-11.0f, 0.0f, 0.0f});
    Light* beam = lamp->GetComponent<Light>();
    beam->color = {1.0f, 0.96f, 0.86f};
    // Bright: it meets the ground at a grazing angle, where little of it reaches the eye.
    beam->intensity = 5.0f;
    beam->range = 20.0f;
    beam->spotAngle = 60.0f;
    beam->innerSpotAngle = 34.0f;
    // The controller's headlight list takes the light component, whereas its brake and reverse
    // lists take the whole lamp object.
    controller->headLights.push_back(beam);
    lamps->nightLights.push_back(beam);
  }
  for (size_t i = 0; i < shape.brakeLights.size(); ++i) {
    GameObject* lamp = Lamp(std::string("BrakeLight") + sides[i % 2], rt, shape.brakeLights[i], mats.brakeGlow,
                            LightType::Point, lenses);
    Light* glow = lamp->GetComponent<Light>();
    glow->color = {1.0f, 0.15f, 0.1f};
    glow->intensity = 1.2f;
    glow->range = 2.5f;
    controller->brakeLights.push_back(lamp);
    lamps->nightLights.push_back(glow);
    // The tail light just inside the brake light, which outshines it: no light of its own, only
    // the glow.
    BoxSpec tail = shape.brakeLights[i];
    // Forward is -Z, so this shifts the tail light inwards. With a brake lamp 0.05 deep, the rear
    // face lies at 0.025 from its centre and the tail light's at 0.02 - 0.0005 = 0.0195, hidden
    // behind it while the brake lamp is lit.
    tail.center.z -= 0.0005f;
    tail.size.z *= 0.8f;
    // Built without the lamp helper because that would add a light. Tail lights of equal size
    // still share a lens mesh.
    GameObject* tailLamp = Part(std::string("TailLight") + sides[i % 2], rt, lenses.Of(tail.size), mats.tailGlow);
    tailLamp->transform().SetLocalPosition(tail.center);
    tailLamp->GetComponent<MeshRenderer>()->enabled = false;
    tailLamp->GetComponent<MeshRenderer>()->castShadows = false;
    lamps->tailLights.push_back(tailLamp);
  }
  for (size_t i = 0; i < shape.reverseLights.size(); ++i) {
    GameObject* lamp = Lamp(std::string("ReverseLight") + sides[i % 2], rt, shape.reverseLights[i], mats.reverseGlow,
                            LightType::Point, lenses);
    Light* glow = lamp->GetComponent<Light>();
    // The colour is left at the light's default, unlike the head and brake lights.
    glow->intensity = 1.0f;
    glow->range = 3.0f;
    controller->reverseLights.push_back(lamp);
    lamps->nightLights.push_back(glow);
  }
  // The seed gives each outlet its own particle pattern: design number 2 yields 33 and 34 for two
  // outlets, number 3 starts at 49. Seeds of neighbouring numbers stay apart up to 16 outlets.
  for (size_t i = 0; i < shape.exhausts.size(); ++i)
    controller->exhausts.push_back(Exhaust("Exhaust" + std::to_string(i), rt, shape.exhausts[i],
                                           static_cast<uint32_t>(design.number * 16 + i + 1)));
  return built;
}

}  // namespace content
