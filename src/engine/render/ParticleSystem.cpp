/*
 * Spawns, moves and ages particles on the CPU, one step per Simulate call. A step trims to the
 * maximum, integrates motion, drops expired particles and only then emits, so the places they
 * leave are free for new ones. Spawning appends and removal keeps the order, which lets TrimToMax
 * cut the oldest from the front.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace engine {

void ParticleSystem::Awake() {
  // Xorshift never leaves a state of zero, so a seed of 0 is replaced by 1.
  rng_ = seed ? seed : 1;
  if (playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Play() {
  if (!rng_) rng_ = seed ? seed : 1;
  if (!playing_) playTime_ = 0.0f;
  playing_ = true;
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() {
  particles_.clear();
  emitAccumulator_ = 0.0f;
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) SpawnOne();
}

float ParticleSystem::Random01() {
  // xorshift32: cheap, and the same seed gives the same smoke.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
  return float(rng_ >> 8) / float(1u << 24);
}

void ParticleSystem::SpawnOne() {
  auto between = [&](glm::vec2 r) { return r.x + (r.y - r.x) * Random01(); };
  Particle p;
  // The floor keeps SizeOf and ColorOf from dividing by a zero lifetime.
  p.lifetime = std::max(between(startLifetime), 1e-3f);
  p.size = between(startSize);
  p.rotation = Random01() * glm::two_pi<float>();
  // A direction inside the cone around local -z, and a start point on the disc.
  float half = glm::radians(std::clamp(coneAngle, 0.0f, 180.0f) * 0.5f);
  // Drawing the cosine evenly spreads directions evenly over the cone's cap; drawing the angle
  // evenly would crowd them around the axis.
  float cosT = 1.0f - Random01() * (1.0f - std::cos(half));
  float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
  float phi = Random01() * glm::two_pi<float>();
  glm::vec3 dir(sinT * std::cos(phi), sinT * std::sin(phi), -cosT);
  float r = shapeRadius * std::sqrt(Random01());
  float a = Random01() * glm::two_pi<float>();
  glm::vec3 local(r * std::cos(a), r * std::sin(a), 0.0f);
  glm::vec3 velocity = dir * between(startSpeed);
  if (worldSpace) {
    const Transform& t = transform();
    p.position = t.TransformPoint(local);
    p.velocity = t.TransformDirection(velocity);
  } else {
    p.position = local;
    p.velocity = velocity;
  }
  particles_.push_back(p);
}

void ParticleSystem::TrimToMax() {
  int limit = std::max(maxParticles, 0);
  if (int(particles_.size()) > limit) particles_.erase(particles_.begin(), particles_.end() - limit);
}

void ParticleSystem::Simulate(float dt) {
  TrimToMax();
  if (dt <= 0.0f) return;
  // Clamped because a long step, such as drag 4 over 0.5 s, would otherwise reverse the velocity.
  float keep = std::max(0.0f, 1.0f - drag * dt);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
  }
  particles_.erase(
      std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
      particles_.end());
  if (!playing_) return;
  playTime_ += dt;
  if (!looping && playTime_ > duration) {
    playing_ = false;
    return;
  }
  // The fraction carries over: at 10 per second a 0.25 s step gives 2.5, so two are due and 0.5
  // waits. Due particles beyond the maximum are dropped, not queued.
  emitAccumulator_ += emissionRate * dt;
  int due = int(emitAccumulator_);
  emitAccumulator_ -= float(due);
  if (maxParticles <= 0) {
    emitAccumulator_ = 0.0f;
    return;
  }
  for (int i = 0; i < due && int(particles_.size()) < maxParticles; ++i) SpawnOne();
}

float ParticleSystem::SizeOf(const Particle& p) const {
  float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  return p.size * (1.0f + (endSizeMultiplier - 1.0f) * t);
}

glm::vec4 ParticleSystem::ColorOf(const Particle& p) const {
  float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  return startColor + (endColor - startColor) * t;
}

glm::vec3 ParticleSystem::WorldPositionOf(const Particle& p) const {
  return worldSpace ? p.position : transform().TransformPoint(p.position);
}

}  // namespace engine
