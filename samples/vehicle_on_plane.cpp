// Vehicle on a plane: a car to drive on an open lot with a few cones, followed by a camera.
//   sample_vehicle_on_plane [--frames N] [--screenshot out.png] [--autopilot] [--car 1..5]
// Keys: Up/W throttle, Down/S brake (held at a standstill: reverse), Left/Right or A/D steer,
// Space handbrake, E engine on/off, L headlights. --autopilot parks the car by itself:
// forwards past a bay, backing into it, then pulling up.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "content/levels/VehicleDimensions.h"

#include "engine/backend/gl/GlRenderer.h"
#include "engine/backend/sdl/EventPump.h"
#include "engine/backend/sdl/Window.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/vehicle/Autopilot.h"
#include "engine/vehicle/VehicleController.h"

using namespace engine;

namespace {

// Everything BuildCar needs to know about one vehicle, gathered by BodyOf from the dimensions file
// and the matching row of kLooks. The archetype is a function rather than a stored tuning, so each
// car built starts from a newly returned one.
struct Body {
  std::string name;
  float width, length, wheelbase, height;
  VehicleTuning (*archetype)();
  glm::vec4 paint;
};

// Each vehicle's driving archetype and paint, by number; its name and sizes are the game's own
// (assets/vehicles/dimensions.json).
struct Look {
  VehicleTuning (*archetype)();
  glm::vec4 paint;
};
// Row 0 belongs to vehicle 1, row 1 to vehicle 2 and so on, so the rows must keep the order of the
// dimensions file. A sixth vehicle needs a row here and a wider --car range in main.
const Look kLooks[] = {
    {&CompactCarTuning, {0.85f, 0.2f, 0.15f, 1}}, {&SedanTuning, {0.2f, 0.35f, 0.75f, 1}},
    {&SuvTuning, {0.25f, 0.45f, 0.3f, 1}},        {&PickupTuning, {0.9f, 0.9f, 0.88f, 1}},
    {&SportsCarTuning, {0.95f, 0.75f, 0.1f, 1}},
};

// The number counts from 1 and must lie between 1 and 5, which main's clamp ensures. Car 2, for
// example, takes entry 1 of the file's list and the SedanTuning row. at() throws std::out_of_range
// if the file lists too few vehicles.
Body BodyOf(int number) {
  // The static list is loaded on the first call only; later calls reuse it.
  static const std::vector<content::VehicleDimensions> roster =
      content::LoadVehicleDimensions(content::VehicleDimensionsPath());
  const content::VehicleDimensions& d = roster.at(static_cast<size_t>(number - 1));
  const Look& look = kLooks[number - 1];
  return {d.name,
          static_cast<float>(d.width),
          static_cast<float>(d.length),
          static_cast<float>(d.wheelbase),
          static_cast<float>(d.height),
          look.archetype,
          look.paint};
}

// Makes a piece that is only drawn: it gets a mesh but no collider, so a car passes through the
// lot's cones. The position is relative to the parent; with a null parent, as for the cones and
// the asphalt, it is a place in the world.
GameObject* Part(const char* name, Transform* parent, MeshPtr mesh, MaterialPtr material, glm::vec3 at) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform().SetLocalPosition(at);
  go->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
  return go;
}

// A car: a Rigidbody with two box colliders, a painted body, wheels, lamps and an exhaust.
VehicleController* BuildCar(const Body& b) {
  // The fitted tuning comes first because the drawn car depends on it too: its wheel centre height
  // sets the sill and its wheel radius and width shape the tyres, so the picture follows what is
  // simulated.
  const VehicleTuning tuning = FitToBody(b.archetype(), b.width, b.length, b.wheelbase, b.height);
  GameObject* car = GameObject::Create(b.name);
  car->tag = "Vehicle";
  car->AddComponent<Rigidbody>();
  // The deck is the height where the lower box ends and the cabin begins, scaled from 0.8 on a car
  // 1.45 high. For that car the lower box runs from 0.2 to 0.8 (centre 0.5) and the cabin from 0.8
  // to 1.45 (centre 1.125), so the two meet without a gap. The 0.2 below the lower box is left
  // clear above the ground.
  const float deck = 0.8f * b.height / 1.45f;
  BoxCollider* lower = car->AddComponent<BoxCollider>();
  lower->SetSize({b.width, deck - 0.2f, b.length});
  lower->SetCenter({0.0f, 0.2f + 0.5f * (deck - 0.2f), 0.0f});
  BoxCollider* cabin = car->AddComponent<BoxCollider>();
  cabin->SetSize({b.width - 0.16f, b.height - deck, 0.55f * b.length});
  cabin->SetCenter({0.0f, deck + 0.5f * (b.height - deck), 0.1f});

  Transform* root = &car->transform();
  auto paint = Material::Lit(b.paint);
  // The painted body sits above the wheels' centres so that the tyres show beneath it.
  const float sill = tuning.wheelCenterHeight + 0.1f;
  Part("body", root, std::make_shared<Mesh>(Primitives::RoundedBox({b.width - 0.1f, deck - sill, b.length}, 0.12f)),
       paint, {0.0f, sill + 0.5f * (deck - sill), 0.0f});
  // Same size and centre as the cabin's collider; change both together or the car will touch
  // things where nothing is drawn.
  Part("cabin", root,
       std::make_shared<Mesh>(Primitives::RoundedBox({b.width - 0.16f, b.height - deck, 0.55f * b.length}, 0.15f)),
       Material::Lit({0.12f, 0.14f, 0.18f, 1}), {0.0f, deck + 0.5f * (b.height - deck), 0.1f});

  VehicleController* c = car->AddComponent<VehicleController>();
  // main reads this tuning back through the controller to find the rear axle for the autopilot's
  // route.
  c->tuning = tuning;
  auto tyre =
      std::make_shared<Mesh>(Primitives::Tyre(tuning.wheelRadius, tuning.wheelWidth, 0.6f * tuning.wheelRadius));
  auto rubber = Material::Lit({0.08f, 0.08f, 0.08f, 1});
  const char* names[] = {"wheel FL", "wheel FR", "wheel RL", "wheel RR"};
  // The index is the wheel's identity: front left, front right, rear left, rear right. All four
  // share one mesh and material and are created at the car's origin.
  for (int i = 0; i < 4; ++i)
    c->wheelModels[static_cast<size_t>(i)] = Part(names[i], root, tyre, rubber, glm::vec3(0.0f));

  // The car faces along -z, so its tail is at positive z and its nose at negative z.
  const float back = 0.5f * b.length, front = -0.5f * b.length;
  auto lens = std::make_shared<Mesh>(Primitives::Box({0.3f, 0.12f, 0.04f}));
  // Each pass builds one side, mirrored by the sign. On a car 1.8 wide the brake lens is centred
  // at 0.65 and the reverse lens at 0.35; each is 0.3 wide, so they sit edge to edge.
  for (float side : {-1.0f, 1.0f}) {
    // The glow is a component of the lamp object itself, so the one pointer given to the
    // controller covers both the lens and its light.
    GameObject* brake = Part("brake lamp", root, lens, Material::Emissive({1, 0.1f, 0.1f, 1}, {3, 0.2f, 0.2f}),
                             {side * (0.5f * b.width - 0.25f), deck - 0.1f, back + 0.02f});
    Light* glow = brake->AddComponent<Light>(LightType::Point);
    glow->color = {1, 0.1f, 0.1f};
    glow->range = 3.0f;
    c->brakeLights.push_back(brake);
    GameObject* reverse = Part("reverse lamp", root, lens, Material::Emissive({1, 1, 1, 1}, {2, 2, 2}),
                               {side * (0.5f * b.width - 0.55f), deck - 0.1f, back + 0.02f});
    c->reverseLights.push_back(reverse);
    GameObject* head = GameObject::Create("headlight", root);
    head->transform().SetLocalPosition({side * (0.5f * b.width - 0.3f), deck - 0.15f, front - 0.05f});
    // Negative pitch tips the beam down. With the lamp 0.65 above the ground, as on a car 1.45
    // high, 6 degrees brings the beam's axis to the ground about 6.2 m ahead.
    head->transform().SetLocalEulerAngles({-6.0f, 0.0f, 0.0f});
    Light* spot = head->AddComponent<Light>(LightType::Spot);
    spot->intensity = 2.5f;
    spot->range = 35.0f;
    c->headLights.push_back(spot);
  }
  GameObject* pipe = GameObject::Create("exhaust", root);
  pipe->transform().SetLocalPosition({0.4f, 0.3f, back + 0.05f});
  pipe->transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});  // puffs backwards
  ParticleSystem* smoke = pipe->AddComponent<ParticleSystem>();
  smoke->maxParticles = 50;
  smoke->emissionRate = 6.0f;
  smoke->startSpeed = {0.4f, 0.8f};
  smoke->startColor = {0.6f, 0.6f, 0.6f, 0.5f};
  c->exhausts.push_back(smoke);
  return c;
}

// The ground is a box 1 thick centred at -0.5, so its top lies at y = 0, level with the asphalt.
// The box only collides and the asphalt is only drawn.
void BuildLot() {
  GameObject* ground = GameObject::Create("ground");
  ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
  ground->transform().SetLocalScale({120.0f, 1.0f, 120.0f});
  ground->AddComponent<BoxCollider>();
  Part("asphalt", nullptr, std::make_shared<Mesh>(Primitives::Plane({120.0f, 120.0f})),
       Material::Lit({0.3f, 0.31f, 0.33f, 1}), {0.0f, 0.0f, 0.0f});
  // A cone 0.6 high is placed at y = 0.3 to stand on the ground. Two rows of four, at x 13.5 and
  // 16.5, outline a bay 3 wide.
  auto cone = std::make_shared<Mesh>(Primitives::Cone(0.2f, 0.6f));
  auto orange = Material::Lit({1.0f, 0.45f, 0.05f, 1});
  // The bay the autopilot backs into, marked by cones.
  for (float z : {-14.0f, -16.0f, -18.0f, -20.0f})
    for (float x : {13.5f, 16.5f}) Part("cone", nullptr, cone, orange, {x, 0.3f, z});
  GameObject* sun = GameObject::Create("sun");
  sun->transform().SetPosition({0, 10, 0});
  sun->transform().LookAt(glm::vec3(0.5f, 9.0f, -0.4f));
  Light* light = sun->AddComponent<Light>(LightType::Directional);
  light->shadows = true;
}

}  // namespace

int main(int argc, char** argv) {
  int frames = -1, carNumber = 2;
  std::string screenshot;
  bool autopilot = false;
  for (int i = 1; i < argc; ++i) {
    // An unknown option, or one whose value is missing, is ignored. atoi gives 0 for text that is
    // not a number, so such a --car value becomes car 1.
    const std::string a = argv[i];
    if (a == "--frames" && i + 1 < argc)
      frames = std::atoi(argv[++i]);
    else if (a == "--screenshot" && i + 1 < argc)
      screenshot = argv[++i];
    else if (a == "--autopilot")
      autopilot = true;
    else if (a == "--car" && i + 1 < argc)
      carNumber = std::clamp(std::atoi(argv[++i]), 1, 5);
  }
  std::string error;
  WindowDef def;
  def.title = "Vehicle on a plane";
  auto window = Window::Create(def, &error);
  if (!window) {
    std::fprintf(stderr, "vehicle on a plane: %s\n", error.c_str());
    return 1;
  }
  {
    Engine& engine = Engine::Reset();
    auto& renderer = engine.InstallService<Renderer>(std::make_unique<gl::GlRenderer>(*window));
    engine.Service<InputSystem>().SetBackend(std::make_unique<EventPump>());
    VehicleController* car = nullptr;
    Camera* camera = nullptr;
    // The builder fills car and camera through its reference captures, so both stay null until the
    // scene has been loaded.
    engine.scenes().Register(0, "Lot", [&](Scene&) {
      BuildLot();
      car = BuildCar(BodyOf(carNumber));
      car->SetEngineRunning(true);
      car->gameObject()->AddComponent<Autopilot>();
      GameObject* eye = GameObject::Create("camera");
      eye->tag = "MainCamera";
      camera = eye->AddComponent<Camera>();
    });
    engine.scenes().LoadScene(0);
    engine.Frame(1.0f / 60.0f);
    if (autopilot) {
      // The route needs the fitted car, so it is built after loading. It has a forward leg of 8 +
      // 10.2 + 6 = 24.2 m and a reverse leg of 2 + 10.2 + 4 = 16.2 m; a quarter turn of radius 6.5
      // is 10.2 m long.
      const float rear = RearAxleCenter(car->tuning).z;
      car->gameObject()->GetComponent<Autopilot>()->Drive(DriveRouteBuilder({0.0f, 0.0f, 0.0f}, rear)
                                                              .Leg(false)
                                                              .Straight(8.0f)
                                                              .Arc(6.5f, -90.0f)
                                                              .Straight(6.0f)
                                                              .Leg(true)
                                                              .Straight(2.0f)
                                                              .Arc(6.5f, 90.0f)
                                                              .Straight(4.0f)
                                                              .Build());
    }
    // A negative count, the default, runs until the window is closed or Escape is pressed.
    for (int f = 0; !Device::Get().quitRequested() && (frames < 0 || f < frames); ++f) {
      if (Input::GetKeyDown(Key::E)) car->KillOrStartEngine();
      if (Input::GetKeyDown(Key::L)) car->headLightsOn = !car->headLightsOn;
      if (Input::GetKeyDown(Key::Escape)) break;
      // A chase view: behind and above the car, looking a little ahead of it.
      const Transform& t = car->transform();
      // Dropping the vertical part and normalizing keeps the camera at the same distance and
      // height when the car pitches on its springs.
      const glm::vec3 flat = glm::normalize(glm::vec3(t.forward().x, 0.0f, t.forward().z));
      Transform& eye = camera->transform();
      const glm::vec3 wanted = t.position() - 8.0f * flat + glm::vec3(0.0f, 3.5f, 0.0f);
      // The first pass jumps straight to the wanted place; later ones close 8% of the remaining
      // gap per frame. For a car at rest, less than 1% of the gap is left after 60 frames.
      eye.SetPosition(f == 0 ? wanted : glm::mix(eye.position(), wanted, 0.08f));
      eye.LookAt(t.position() + 2.0f * flat + glm::vec3(0.0f, 0.8f, 0.0f));
      // The request must come before the Frame call that draws the last image. Without a positive
      // --frames there is no known last frame, so no screenshot is taken.
      if (frames > 0 && f == frames - 1 && !screenshot.empty()) renderer.RequestScreenshot(screenshot);
      engine.Frame(1.0f / 60.0f);
    }
    // Printed before the reset, because the car belongs to the scene that the reset takes down.
    std::printf("%s: %.1f km/h, gear %d, %.0f rpm, at (%.2f, %.2f)\n", car->gameObject()->name.c_str(), car->speedKmh(),
                car->gear(), car->rpm(), car->transform().position().x, car->transform().position().z);
    Engine::Reset();  // the renderer goes while its GL context still exists
  }
  return 0;
}
