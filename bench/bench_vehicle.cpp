// One physics step of a world with one car on a ground plane: the raycast vehicle, its tyres
// and drivetrain on top of Bullet's own step.
//   BM_VehicleStepDriving - the car circling at parking pace, full lock
//   BM_VehicleStepParked  - the car held at a standstill on a 10% slope
//   BM_BareBodyStep       - the same chassis body without the vehicle, for the vehicle's share
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "content/levels/VehicleDimensions.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/vehicle/RaycastCar.h"
#include "engine/vehicle/VehicleTuning.h"

namespace {

using namespace engine;

ShapeDef Box(glm::vec3 half, glm::vec3 position) {
  ShapeDef s = DefaultShapeDef();
  s.halfExtents = half;
  s.position = position;
  return s;
}

struct World {
  PhysicsWorld world;
  BodyId body;
  std::unique_ptr<RaycastCar> car;

  World(float slopePercent, bool withCar) {
    const glm::quat tilt = glm::angleAxis(std::atan(slopePercent / 100.0f), glm::vec3(1, 0, 0));
    BodyDef g = DefaultBodyDef();
    g.rotation = tilt;
    g.position = tilt * glm::vec3(0.0f, -0.5f, 0.0f);
    ShapeDef ground = Box({100.0f, 0.5f, 100.0f}, glm::vec3(0.0f));
    world.CreateBody(g, {&ground, 1});
    // The game's sedan, vehicle 2.
    static const content::VehicleDimensions sedan =
        content::LoadVehicleDimensions(content::VehicleDimensionsPath()).at(1);
    const float width = static_cast<float>(sedan.width), length = static_cast<float>(sedan.length);
    const VehicleTuning tuning =
        FitToBody(SedanTuning(), width, length, static_cast<float>(sedan.wheelbase), static_cast<float>(sedan.height));
    BodyDef d = DefaultBodyDef();
    d.type = BodyType::Dynamic;
    d.mass = tuning.mass;
    d.rotation = tilt;
    d.position = withCar ? tilt * glm::vec3(0.0f, 0.02f, 0.0f) : glm::vec3(0.0f, 0.49f, 0.0f);
    ShapeDef shapes[] = {Box({0.5f * width, 0.31f, 0.5f * length}, {0.0f, 0.49f, 0.0f}),
                         Box({0.84f, 0.325f, 1.3f}, {0.0f, 1.125f, 0.1f})};
    if (!withCar) shapes[0].position.y = 0.31f - 0.49f;
    body = world.CreateBody(d, shapes);
    if (withCar) {
      car = std::make_unique<RaycastCar>(world, body, tuning);
      car->drivetrain().SetEngineRunning(true);
    }
    for (int i = 0; i < 240; ++i) world.Step();
  }
};

void BM_VehicleStepDriving(benchmark::State& state) {
  World w(0.0f, true);
  for (auto _ : state) {
    // About 8 km/h on the pedals, as a parking driver would hold it.
    const float error = 8.0f - w.car->speedKmh();
    w.car->SetInputs({std::max(0.0f, 0.3f * error), std::max(0.0f, -0.3f * error), -1.0f, false});
    w.world.Step();
  }
  state.counters["km/h"] = w.car->speedKmh();
}
BENCHMARK(BM_VehicleStepDriving)->Unit(benchmark::kMicrosecond);

void BM_VehicleStepParked(benchmark::State& state) {
  World w(10.0f, true);
  for (auto _ : state) w.world.Step();
  state.counters["held"] = w.car->holding() ? 1.0 : 0.0;
}
BENCHMARK(BM_VehicleStepParked)->Unit(benchmark::kMicrosecond);

void BM_BareBodyStep(benchmark::State& state) {
  World w(0.0f, false);
  for (auto _ : state) w.world.Step();
}
BENCHMARK(BM_BareBodyStep)->Unit(benchmark::kMicrosecond);

}  // namespace
