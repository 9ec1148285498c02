// A car on a ground plane in a bare PhysicsWorld, stepped at the world's fixed rate, for the
// vehicle tests and benchmarks: the five test cars, flat or sloped ground, helpers to drive.
// And the same car as objects in a running engine's scene, for the tests of its behaviours.
#pragma once

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/RaycastCar.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleTuning.h"

namespace engine::test {

struct CarSpec {
  const char* name;
  float width, length, wheelbase, height;
  VehicleTuning (*archetype)();
};

// The five bodies of the game's roster, with the archetype each one drives like.
inline const CarSpec kCars[] = {
    {"Hatchback", 1.78f, 3.95f, 2.50f, 1.48f, &CompactCarTuning},
    {"Sedan", 1.84f, 4.65f, 2.80f, 1.45f, &SedanTuning},
    {"SUV", 1.95f, 4.75f, 2.85f, 1.72f, &SuvTuning},
    {"Pickup", 2.00f, 5.30f, 3.20f, 1.86f, &PickupTuning},
    {"Sports", 1.92f, 4.40f, 2.65f, 1.28f, &SportsCarTuning},
};

// Names the car in parameterised test names and messages.
inline void PrintTo(const CarSpec& design, std::ostream* os) { *os << design.name; }

inline VehicleTuning TuningFor(const CarSpec& design) {
  return FitToBody(design.archetype(), design.width, design.length, design.wheelbase, design.height);
}

inline ShapeDef BoxShape(glm::vec3 half, glm::vec3 position) {
  ShapeDef s = DefaultShapeDef();
  s.type = ShapeType::Box;
  s.halfExtents = half;
  s.position = position;
  return s;
}

struct CarRig {
  PhysicsWorld world;
  BodyId ground;
  BodyId body;
  std::unique_ptr<RaycastCar> car;
  float slope = 0.0f;  // radians, the ground rises towards -Z

  // slopePercent: rise per run, the ground going up towards the world's -Z.
  explicit CarRig(const CarSpec& design, float slopePercent = 0.0f, float yawDegrees = 0.0f)
      : CarRig(TuningFor(design), design, slopePercent, yawDegrees) {}

  CarRig(const VehicleTuning& tuning, const CarSpec& design, float slopePercent, float yawDegrees) {
    slope = std::atan(slopePercent / 100.0f);
    const glm::quat tilt = glm::angleAxis(slope, glm::vec3(1, 0, 0));
    // Tiles of 200 m: Bullet's ray tests lose hits on single boxes much wider than that.
    BodyDef g = DefaultBodyDef();
    g.rotation = tilt;
    g.position = tilt * glm::vec3(0.0f, -0.5f, 0.0f);
    std::vector<ShapeDef> tiles;
    for (int x = -1; x <= 1; ++x)
      for (int z = -8; z <= 1; ++z) tiles.push_back(BoxShape({100.0f, 0.5f, 100.0f}, {200.0f * x, 0.0f, 200.0f * z}));
    ground = world.CreateBody(g, tiles);

    BodyDef d = DefaultBodyDef();
    d.type = BodyType::Dynamic;
    d.mass = tuning.mass;
    d.rotation = tilt * glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0));
    d.position = tilt * glm::vec3(0.0f, 0.02f, 0.0f);
    const float clearance = 0.18f;
    const float deck = 0.80f;
    ShapeDef shapes[] = {
        BoxShape({design.width * 0.5f, (deck - clearance) * 0.5f, design.length * 0.5f},
                 {0.0f, (deck + clearance) * 0.5f, 0.0f}),
        BoxShape({design.width * 0.5f - 0.08f, (design.height - deck) * 0.5f, design.length * 0.28f},
                 {0.0f, deck + (design.height - deck) * 0.5f, 0.1f}),
    };
    body = world.CreateBody(d, shapes);
    car = std::make_unique<RaycastCar>(world, body, tuning);
    car->drivetrain().SetEngineRunning(true);
  }

  float Dt() const { return world.fixedTimeStep(); }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.Step();
  }
  void Seconds(float s) { Steps(static_cast<int>(std::lround(s / Dt()))); }
  void Drive(const VehicleInputs& in, float seconds) {
    car->SetInputs(in);
    Seconds(seconds);
  }
  // Lets the springs settle with nothing pressed.
  void Settle(float seconds = 1.5f) { Drive({}, seconds); }

  glm::vec3 Position() const { return world.GetPosition(body); }
  glm::quat Rotation() const { return world.GetRotation(body); }
  glm::vec3 Velocity() const { return world.GetLinearVelocity(body); }
  // Heading in the ground plane, radians, 0 facing -Z, positive turning left.
  float Yaw() const {
    const glm::vec3 f = Rotation() * glm::vec3(0, 0, -1);
    return std::atan2(-f.x, -f.z);
  }
};

inline VehicleInputs Throttle(float t, float steer = 0.0f) { return {t, 0.0f, steer, false}; }
inline VehicleInputs Brake(float b, float steer = 0.0f) { return {0.0f, b, steer, false}; }

// In the loaded scene: a flat ground box, its top at y = 0, `size` metres square.
inline GameObject* CreateGround(float size = 200.0f) {
  GameObject* ground = GameObject::Create("ground");
  ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
  ground->transform().SetLocalScale({size, 1.0f, size});
  ground->AddComponent<BoxCollider>();
  return ground;
}

// In the loaded scene: a car of the roster standing at `position`, its body one box, driven by
// a VehicleController with the car's tuning. Placed before the body is made, so it starts there.
inline VehicleController* CreateCar(const CarSpec& design, glm::vec3 position = {}, float yawDegrees = 0.0f) {
  GameObject* car = GameObject::Create("car");
  car->transform().SetPosition(position);
  car->transform().SetEulerAngles({0.0f, yawDegrees, 0.0f});
  car->AddComponent<Rigidbody>();
  BoxCollider* body = car->AddComponent<BoxCollider>();
  body->SetSize({design.width, 0.62f, design.length});
  body->SetCenter({0.0f, 0.49f, 0.0f});
  VehicleController* controller = car->AddComponent<VehicleController>();
  controller->tuning = TuningFor(design);
  return controller;
}

}  // namespace engine::test
