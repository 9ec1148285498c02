/*
 * Plays a short show in the garage: a spot light sweeps across while a burst of particles in the
 * vehicle's paint colour rises around it. BuildGarageFlourish creates the lamp and the spray, both
 * idle, and hands them to the component. Restart rewinds the sweep and fires the burst in one go,
 * and Update then moves the light frame by frame until its time is up. The two effects are
 * independent, so either works without the other.
 */
#include "content/menu/GarageFlourish.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "game/vehicles/VehicleManager.h"

namespace content::menu {

namespace {

constexpr float kPi = 3.14159265f;

// The selected vehicle's body and its present paint colour, when there is a roster.
const engine::GameObject* SelectedBody(glm::vec4* paint) {
  auto roster = game::VehicleManager::Instance();
  if (!roster) return nullptr;
  const game::Vehicle* selected = roster->SelectedVehicle();
  if (!selected || !selected->vehcileBody) return nullptr;
  // `paint` is written only when the body has a renderer with a material; otherwise the caller's
  // white stays.
  const engine::GameObject* body = selected->vehcileBody.get();
  if (auto* r = body->GetComponent<engine::MeshRenderer>(); r && r->sharedMaterial())
    *paint = r->sharedMaterial()->color;
  return body;
}

}  // namespace

GarageFlourish* BuildGarageFlourish(engine::Transform* parent) {
  engine::GameObject* go = engine::GameObject::Create("GarageFlourish", parent);
  auto* flourish = go->AddComponent<GarageFlourish>();
  engine::GameObject* lamp = engine::GameObject::Create("SweepLight", &go->transform());
  lamp->transform().SetLocalPosition({0.0f, 0.35f, 0.0f});
  auto* light = lamp->AddComponent<engine::Light>(engine::LightType::Spot);
  light->color = {1.0f, 0.97f, 0.9f};
  light->intensity = 0.0f;
  light->range = 18.0f;
  light->spotAngle = 26.0f;
  light->innerSpotAngle = 12.0f;
  flourish->sweepLight = light;

  engine::GameObject* nozzle = engine::GameObject::Create("PaintSpray", &go->transform());
  auto* spray = nozzle->AddComponent<engine::ParticleSystem>();
  // With no autoplay, no loop and an emission rate of 0, particles come solely from the Emit call
  // in Restart.
  spray->playOnAwake = false;
  spray->looping = false;
  spray->emissionRate = 0.0f;
  spray->maxParticles = GarageFlourish::kBurstParticles;
  spray->startLifetime = {0.9f, 1.7f};
  spray->startSpeed = {1.2f, 3.4f};
  spray->startSize = {0.25f, 0.45f};
  spray->endSizeMultiplier = 3.2f;
  spray->gravity = {0.0f, -0.9f, 0.0f};
  spray->drag = 1.6f;
  spray->coneAngle = 150.0f;
  spray->shapeRadius = 1.6f;
  spray->worldSpace = true;
  flourish->spray = spray;
  return flourish;
}

void GarageFlourish::OnEnable() {
  // The first enabling comes with the scene's own activation and is swallowed; each later one
  // restarts the show.
  if (!sceneActivationSeen_) {
    sceneActivationSeen_ = true;
    return;
  }
  Restart();
}

void GarageFlourish::Restart() {
  ++restarts_;
  // Rewound before the vehicle is looked up, so the light still sweeps when there is no body or
  // spray.
  sweepTime_ = 0.0f;
  glm::vec4 paint{1.0f};
  const engine::GameObject* body = SelectedBody(&paint);
  if (!body || !spray) return;
  // The burst rises from around the vehicle, wherever the camera is.
  engine::Transform& nozzle = spray->transform();
  nozzle.SetPosition(body->transform().position() + glm::vec3(0.0f, 0.3f, 0.0f));
  nozzle.SetEulerAngles({90.0f, 0.0f, 0.0f});  // forward straight up
  spray->startColor = {paint.r, paint.g, paint.b, 0.75f};
  spray->endColor = {paint.r, paint.g, paint.b, 0.0f};
  // maxParticles equals the burst size, so particles left from an earlier burst would take room
  // from this one.
  spray->Clear();
  spray->Emit(kBurstParticles);
}

void GarageFlourish::Update() {
  if (!sweepLight) return;
  if (sweepTime_ >= kSweepSeconds) {
    sweepLight->intensity = 0.0f;
    return;
  }
  sweepTime_ += engine::Time::deltaTime();
  // The last frame usually overshoots the duration; the clamp ends the sweep exactly at its final
  // angle.
  const float t = std::fmin(sweepTime_ / kSweepSeconds, 1.0f);
  // Across the view from right to left, bright in the middle of the pass.
  sweepLight->transform().SetLocalEulerAngles({-8.0f, kSweepDegrees * (2.0f * t - 1.0f), 0.0f});
  // The sine is 0 at the start and 1 halfway. At the end it is replaced by an exact 0, since the
  // rounded kPi would give a tiny negative intensity.
  sweepLight->intensity = t >= 1.0f ? 0.0f : kSweepIntensity * std::sin(kPi * t);
}

}  // namespace content::menu
