#pragma once
// GarageFlourish: what the camera rig's first child shows each time it is restarted (switched
// off and on): on arrival at the garage and on every paint change.
//
// - A spotlight from the camera sweeps once across the vehicle, flaring up and fading out.
// - A burst of paint mist in the selected vehicle's present paint colour puffs up around it
//   and settles.
// The scene's own first activation is not a restart and shows nothing.
//
//   BuildGarageFlourish(&rig->transform());   // as the rig's first child
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Light;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace content::menu {

class GarageFlourish : public engine::Behaviour {
 public:
  static constexpr float kSweepSeconds = 1.4f;
  static constexpr float kSweepDegrees = 30.0f;  // each side of straight ahead
  static constexpr float kSweepIntensity = 3.5f;
  static constexpr int kBurstParticles = 180;

  engine::Ref<engine::Light> sweepLight;
  engine::Ref<engine::ParticleSystem> spray;

  void OnEnable() override;
  void Update() override;

  // Restarts so far (the scene's own activation not counted).
  int restarts() const { return restarts_; }
  bool sweeping() const { return sweepTime_ < kSweepSeconds; }

 private:
  void Restart();

  float sweepTime_ = kSweepSeconds;
  int restarts_ = 0;
  bool sceneActivationSeen_ = false;
};

// The flourish object with its light and its spray, under `parent`.
GarageFlourish* BuildGarageFlourish(engine::Transform* parent);

}  // namespace content::menu
