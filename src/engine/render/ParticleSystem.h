#pragma once
// ParticleSystem: an emitter of camera-facing billboards (exhaust smoke, paint spray).
//
// - Emits emissionRate particles a second while playing, plus bursts from Emit(n), never more
//   than maxParticles alive at once. A maximum of 0 emits nothing; lowering it removes the
//   oldest particles above the new maximum at the next update.
// - Particles leave along the object's forward (-z), spread within a cone of coneAngle
//   degrees, from a disc of shapeRadius; in world space by default, so smoke stays behind a
//   moving car.
// - Size and colour run from their start to their end values over each particle's life.
// - Simulated in Update on game time, so a paused game freezes the smoke.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"

namespace engine {

struct Particle {
  glm::vec3 position{0.0f};  // world space, or local to the emitter when simulated locally
  glm::vec3 velocity{0.0f};
  float age = 0.0f;
  float lifetime = 1.0f;
  float size = 1.0f;  // start size
  float rotation = 0.0f;
};

class ParticleSystem : public Behaviour {
 public:
  int maxParticles = 1000;
  float emissionRate = 10.0f;  // per second while playing
  bool playOnAwake = true;
  bool looping = true;
  float duration = 5.0f;                // seconds of emission when not looping
  glm::vec2 startLifetime{1.0f, 1.5f};  // random between x and y
  glm::vec2 startSpeed{1.0f, 2.0f};
  glm::vec2 startSize{0.2f, 0.3f};
  float endSizeMultiplier = 2.0f;  // size at the end of life relative to the start
  glm::vec4 startColor{1.0f};
  glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
  glm::vec3 gravity{0.0f};  // acceleration, m/s^2
  float drag = 0.0f;        // fraction of speed lost per second
  float coneAngle = 15.0f;  // full angle of the emission cone, degrees
  float shapeRadius = 0.0f;
  bool worldSpace = true;
  BlendMode blend = BlendMode::Transparent;
  TexturePtr texture;  // none: a soft round puff
  uint32_t seed = 1;

  void Play();
  void Stop();   // stops emitting; live particles finish their lives
  void Clear();  // removes every particle at once
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }

  // Advances the simulation by `dt` seconds (Update calls it with the frame's game time).
  void Simulate(float dt);

  // Size and colour of a particle at its current age.
  float SizeOf(const Particle& p) const;
  glm::vec4 ColorOf(const Particle& p) const;
  // Position in world space.
  glm::vec3 WorldPositionOf(const Particle& p) const;

  void Awake() override;
  void Update() override;

 private:
  float Random01();
  void SpawnOne();
  void TrimToMax();

  std::vector<Particle> particles_;  // oldest first
  float emitAccumulator_ = 0.0f;
  float playTime_ = 0.0f;
  bool playing_ = false;
  uint32_t rng_ = 0;
};

}  // namespace engine
