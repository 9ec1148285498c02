// One physics step of a course: 300 static obstacles (boxes), 20 traffic cones (convex hulls)
// and a 1400 kg car-sized box on a ground plane. Target: under 200 µs a step, so the two steps
// of a 60 Hz frame leave the frame's budget to the rest.
//   BM_PhysicsStepResting   - the course after it settled (cones and car asleep)
//   BM_PhysicsStepDriving   - the car driving down the cone lane at 8 m/s, knocking cones over
//   BM_PhysicsFrameComponents - a whole physics phase of the engine (2 steps, pose sync, contact
//                             dispatch) with the same course built from components
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

using namespace engine;

std::vector<glm::vec3> ConePoints() {
  std::vector<glm::vec3> points;
  for (int i = 0; i < 16; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / 16.0f;
    points.push_back({0.2f * std::cos(a), 0.0f, 0.2f * std::sin(a)});
    points.push_back({0.03f * std::cos(a), 0.7f, 0.03f * std::sin(a)});
  }
  return points;
}

// Obstacles in a 15 x 20 grid 6 m apart, leaving the lane at x = 0 free.
glm::vec3 ObstaclePosition(int i) {
  return {6.0f * static_cast<float>(i % 15 - 7) + 3.0f, 1.0f, 6.0f * static_cast<float>(i / 15 - 10)};
}
// Cones in pairs along the lane, 1 m either side of it.
glm::vec3 ConePosition(int i) { return {i % 2 ? 1.0f : -1.0f, 0.0f, -4.0f * static_cast<float>(i / 2) - 4.0f}; }
const glm::vec3 kCarStart{0.0f, 0.72f, 10.0f};

struct Course {
  PhysicsWorld world;
  std::vector<BodyId> cones;
  BodyId car;

  Course() {
    BodyDef ground = DefaultBodyDef();
    ground.position = {0.0f, -0.5f, 0.0f};
    ShapeDef plane = DefaultShapeDef();
    plane.halfExtents = {100.0f, 0.5f, 100.0f};
    world.CreateBody(ground, {&plane, 1});
    for (int i = 0; i < 300; ++i) {
      BodyDef def = DefaultBodyDef();
      def.position = ObstaclePosition(i);
      ShapeDef box = DefaultShapeDef();
      box.halfExtents = {0.5f, 1.0f, 1.5f};
      world.CreateBody(def, {&box, 1});
    }
    ShapeDef cone = DefaultShapeDef();
    cone.type = ShapeType::ConvexHull;
    cone.points = ConePoints();
    for (int i = 0; i < 20; ++i) {
      BodyDef def = DefaultBodyDef();
      def.type = BodyType::Dynamic;
      def.mass = 2.0f;
      def.position = ConePosition(i);
      cones.push_back(world.CreateBody(def, {&cone, 1}));
    }
    BodyDef carDef = DefaultBodyDef();
    carDef.type = BodyType::Dynamic;
    carDef.mass = 1400.0f;
    carDef.position = kCarStart;
    ShapeDef body = DefaultShapeDef();
    body.halfExtents = {0.9f, 0.7f, 2.2f};
    car = world.CreateBody(carDef, {&body, 1});
  }

  void Reset() {
    for (size_t i = 0; i < cones.size(); ++i) {
      world.SetPose(cones[i], ConePosition(static_cast<int>(i)), glm::quat(1, 0, 0, 0));
      world.SetLinearVelocity(cones[i], glm::vec3(0.0f));
      world.SetAngularVelocity(cones[i], glm::vec3(0.0f));
    }
    world.SetPose(car, kCarStart, glm::quat(1, 0, 0, 0));
    world.SetAngularVelocity(car, glm::vec3(0.0f));
  }
};

void BM_PhysicsStepResting(benchmark::State& state) {
  Course course;
  for (int i = 0; i < 600; ++i) course.world.Step();
  for (auto _ : state) course.world.Step();
  course.world.TakeEvents();
}
BENCHMARK(BM_PhysicsStepResting)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepDriving(benchmark::State& state) {
  Course course;
  for (int i = 0; i < 120; ++i) course.world.Step();
  int steps = 0;
  for (auto _ : state) {
    // Down the lane, clipping the cones with the car's 1.8 m width; a fresh run every 6 s.
    if (++steps % 720 == 0) course.Reset();
    const glm::vec3 v = course.world.GetLinearVelocity(course.car);
    course.world.SetLinearVelocity(course.car, {0.0f, v.y, -8.0f});
    course.world.Step();
    benchmark::DoNotOptimize(course.world.TakeEvents());
  }
}
BENCHMARK(BM_PhysicsStepDriving)->Unit(benchmark::kMicrosecond);

void BM_PhysicsFrameComponents(benchmark::State& state) {
  Engine::Reset();
  Engine::Get().scenes().Register(0, "course", [](Scene&) {
    GameObject* ground = GameObject::Create("ground");
    ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
    ground->transform().SetLocalScale({200.0f, 1.0f, 200.0f});
    ground->AddComponent<BoxCollider>();
    for (int i = 0; i < 300; ++i) {
      GameObject* o = GameObject::Create("obstacle");
      o->tag = "Obstacle";
      o->transform().SetPosition(ObstaclePosition(i));
      o->transform().SetLocalScale({1.0f, 2.0f, 3.0f});
      o->AddComponent<BoxCollider>();
    }
    for (int i = 0; i < 20; ++i) {
      GameObject* cone = GameObject::Create("cone");
      cone->transform().SetPosition(ConePosition(i));
      cone->AddComponent<MeshCollider>()->SetPoints(ConePoints());
      cone->AddComponent<Rigidbody>()->SetMass(2.0f);
    }
    GameObject* car = GameObject::Create("car");
    car->transform().SetPosition(kCarStart);
    car->AddComponent<Rigidbody>()->SetMass(1400.0f);
    GameObject* body = GameObject::Create("body", &car->transform());
    body->AddComponent<BoxCollider>()->SetSize({1.8f, 1.4f, 4.4f});
  });
  Engine::Get().scenes().LoadScene(0);
  Engine::Get().Frame(1.0f / 60.0f);
  Rigidbody* car = GameObject::Find("car")->GetComponent<Rigidbody>();
  PhysicsSystem& physics = PhysicsSystem::Get();
  int frames = 0;
  for (auto _ : state) {
    if (++frames % 360 == 0) car->transform().SetPosition(kCarStart);
    car->SetVelocity({0.0f, car->velocity().y, -8.0f});
    physics.Physics(1.0f / 60.0f);
  }
  Engine::Reset();
}
BENCHMARK(BM_PhysicsFrameComponents)->Unit(benchmark::kMicrosecond);

}  // namespace
