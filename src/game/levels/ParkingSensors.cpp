/*
 * Each frame Update chooses the sensing bumpers, sweeps a box from one of them and merges the
 * front and rear readings into distance_. Sound and ShowBar then work from that one value, so it
 * has to be settled before they run. Sleep clears the readings, stops the tone and hides the bar;
 * it runs on enable, on disable and when no bumper senses any more.
 */
#include "game/levels/ParkingSensors.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "engine/vehicle/VehicleController.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/levels/GamePlayScreenHandler.h"
#include "game/levels/SelectedVehicle.h"
#include "game/screens/UIManager.h"

namespace game {

namespace {

// How deep the swept box is: thin, so the distance it reports is the bumper's gap.
constexpr float kBoxHalfDepth = 0.05f;

// Without a UIManager nothing counts as playing, while a missing GameManager or HUD handler only
// drops its own check.
bool Playing() {
  auto ui = UIManager::Instance();
  if (!ui || ui->TopmostScreen() != GameScreens::GamePlayScreen) return false;
  if (GameManager::Instance() && GameManager::Instance()->isLevelFailed) return false;
  auto* hud = ui->Handler<GamePlayScreenHandler>(GameScreens::GamePlayScreen);
  return !(hud && hud->IsLevelPassed());
}

// A bit test: Both is 3, the bits of Front (1) and Rear (2) together, so it answers true for
// either.
bool Has(ParkingSensors::Bumpers set, ParkingSensors::Bumpers one) {
  return (static_cast<uint8_t>(set) & static_cast<uint8_t>(one)) != 0;
}

}  // namespace

std::optional<float> ParkingSensors::BeepInterval(std::optional<float> distance) {
  // Written as a negated <= so that NaN, which fails every ordered comparison, also counts as out
  // of range.
  if (!distance || !(*distance <= kRange)) return std::nullopt;
  if (*distance <= kSteady) return 0.0f;
  // Linear between the two limits: at 1.4 m, t is 1.1 / 2.2 = 0.5 and the interval 0.1 + 0.5 * 0.7
  // = 0.45 s.
  const float t = (*distance - kSteady) / (kRange - kSteady);
  return kFastestBeep + t * (kSlowestBeep - kFastestBeep);
}

ParkingSensors::Bumpers ParkingSensors::LeadingBumpers(bool engineRunning, bool reverseGear, float speedKmh) {
  if (!engineRunning || !std::isfinite(speedKmh)) return Bumpers::None;
  // In reverse the driver looks back whatever the speed; going forward only at walking pace.
  if (reverseGear || speedKmh < -kStandingKmh) return Bumpers::Rear;
  // Speeds below -1 km/h have already returned, so -1 to 1 gives Both, above 1 and under 6 gives
  // Front, and 6 or more gives None.
  if (speedKmh >= kActiveKmh) return Bumpers::None;
  return speedKmh > kStandingKmh ? Bumpers::Front : Bumpers::Both;
}

std::optional<ParkingSensors::Footprint> ParkingSensors::FootprintOf(const engine::GameObject& car) {
  std::optional<Footprint> out;
  const engine::Transform& root = car.transform();
  for (const engine::BoxCollider* box : car.GetComponentsInChildren<engine::BoxCollider>(true)) {
    if (box->isTrigger()) continue;
    const engine::Transform& at = box->gameObject()->transform();
    // The low three bits of corner pick the sign on x, y and z: 5 is binary 101, so +x, -y, +z.
    // All eight corners go through the transforms because a child box can be turned against the
    // root, and two opposite corners would then not bound it.
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 sign((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f, (corner & 4) ? 0.5f : -0.5f);
      const glm::vec3 p = root.InverseTransformPoint(at.TransformPoint(box->center() + sign * box->size()));
      // Starts from the first corner rather than from zero, which would pull the root's origin
      // into the box.
      if (!out) out = Footprint{p, p};
      out->min = glm::min(out->min, p);
      out->max = glm::max(out->max, p);
    }
  }
  return out;
}

std::optional<float> ParkingSensors::Sense(const engine::GameObject& car, const Footprint& footprint, Bumpers bumpers) {
  engine::CastFilter filter;
  filter.accept = [](const engine::Collider& c) { return c.gameObject()->CompareTag("Obstacle"); };
  // The car's own body is skipped before any shape test (the boxes start inside it).
  filter.ignore = car.GetComponent<engine::Rigidbody>();
  const engine::Transform& t = car.transform();
  const glm::quat turn = t.rotation();
  const glm::vec3 half((footprint.max.x - footprint.min.x) * 0.5f, (footprint.max.y - footprint.min.y) * 0.5f,
                       kBoxHalfDepth);
  const glm::vec2 middle((footprint.min.x + footprint.max.x) * 0.5f, (footprint.min.y + footprint.max.y) * 0.5f);
  std::optional<float> nearest;
  // Forward is -z, so the front bumper is at min.z. With min.z at -2.0 the box centre is at -1.95
  // and its leading face at -2.0, so the distance swept towards -z is counted from the bumper
  // itself.
  auto cast = [&](float bumperZ, float inward, float outward) {
    // The box starts just inside the body, its face on the bumper.
    const glm::vec3 centre = t.TransformPoint({middle.x, middle.y, bumperZ + inward * kBoxHalfDepth});
    const glm::vec3 direction = turn * glm::vec3(0.0f, 0.0f, outward);
    auto hit = engine::PhysicsSystem::Get().BoxCast(centre, half, turn, direction, kRange, filter);
    if (hit && (!nearest || hit->distance < *nearest)) nearest = hit->distance;
  };
  if (Has(bumpers, Bumpers::Front)) cast(footprint.min.z, 1.0f, -1.0f);
  if (Has(bumpers, Bumpers::Rear)) cast(footprint.max.z, -1.0f, 1.0f);
  return nearest;
}

void ParkingSensors::OnEnable() {
  // Reset here and not in Sleep, so the count lasts through the sensors' pauses while the screen
  // stays enabled.
  beeps_ = 0;
  Sleep();
}

void ParkingSensors::OnDisable() { Sleep(); }

void ParkingSensors::Sleep() {
  bumpers_ = Bumpers::None;
  distance_.reset();
  front_ = rear_ = std::nullopt;
  frontNext_ = true;
  sinceBeep_ = 0.0f;
  // steady_ tells whether the tone was switched on, so it is read before it is cleared, and a
  // Sleep without a tone leaves the audio alone.
  if (steady_)
    if (auto audio = AudioManager::Instance()) audio->SetSensorTone(false);
  steady_ = false;
  // distance_ is already empty, which makes this hide the bar.
  ShowBar();
}

void ParkingSensors::Update() {
  engine::GameObject* car = SelectedVehicle::Object();
  engine::VehicleController* controller = SelectedVehicle::Controller();
  const Bumpers bumpers =
      car && controller && Playing()
          ? LeadingBumpers(controller->engineRunning(), controller->reversing(), controller->speedKmh())
          : Bumpers::None;
  if (bumpers == Bumpers::None) {
    // Sleep sets bumpers_ to None, so it runs once on falling asleep and not on each idle frame.
    if (active()) Sleep();
    return;
  }
  // The footprint is in the car root's own frame, so driving does not change it and it is measured
  // again only for another car.
  if (car_.get() != car) {
    car_ = car;
    footprint_ = FootprintOf(*car);
  }
  if (!footprint_) return;
  const bool wasInRange = distance_.has_value();
  // A bumper that no longer senses loses its reading; otherwise an old gap in front would still
  // count while reversing.
  if (!Has(bumpers, Bumpers::Front)) front_.reset();
  if (!Has(bumpers, Bumpers::Rear)) rear_.reset();
  // One swept box a frame: with both bumpers sensing they take turns, each keeping its reading.
  if (bumpers == Bumpers::Front || (bumpers == Bumpers::Both && frontNext_))
    front_ = Sense(*car, *footprint_, Bumpers::Front);
  else
    rear_ = Sense(*car, *footprint_, Bumpers::Rear);
  if (bumpers == Bumpers::Both) frontNext_ = !frontNext_;
  bumpers_ = bumpers;
  // The nearer of two readings (1.2 and 0.8 give 0.8), or the only one there is; with neither,
  // rear_ is empty and so is the result.
  distance_ = front_ && rear_ ? std::min(*front_, *rear_) : front_ ? front_ : rear_;
  // The first pip comes as soon as something is in range.
  if (distance_ && !wasInRange) sinceBeep_ = kSlowestBeep;
  // No interval is longer than kSlowestBeep, so the value just put in sinceBeep_ makes a new
  // contact pip in this same frame.
  Sound(engine::Time::deltaTime());
  ShowBar();
}

void ParkingSensors::Sound(float deltaTime) {
  const std::optional<float> interval = beepInterval();
  const bool steady = interval && *interval <= 0.0f;
  auto audio = AudioManager::Instance();
  // The tone is switched only when the state changes, which is also why a steady stretch adds one
  // to beeps_ however long it lasts.
  if (steady != steady_) {
    if (audio) audio->SetSensorTone(steady);
    if (steady) ++beeps_;
    steady_ = steady;
  }
  if (!interval || steady) return;
  sinceBeep_ += deltaTime;
  // The small tolerance keeps rounding in the summed frame times from delaying a pip by a whole
  // frame.
  if (sinceBeep_ + 1e-4f < *interval) return;
  sinceBeep_ = 0.0f;
  ++beeps_;
  if (audio) audio->PlaySensorBeep();
}

void ParkingSensors::ShowBar() {
  const bool show = distance_.has_value();
  if (bar && bar->activeSelf() != show) bar->SetActive(show);
  if (!show) return;
  const float d = *distance_;
  // The limits are exclusive: exactly 0.6 m is still the middle colour, and exactly 1.5 m the far
  // one.
  const glm::vec4 color = d < kNearMetres ? nearColor : d < kMiddleMetres ? middleColor : farColor;
  if (barFill) {
    barFill->color = color;
    if (barTrack) {
      // At 1.25 m the fill is 1 - 0.5 = half the track. At 2.5 m it would be 0, so the lower limit
      // keeps a sliver visible.
      const float fill = std::clamp(1.0f - d / kRange, 0.06f, 1.0f);
      auto* rect = barFill->gameObject()->GetComponent<engine::RectTransform>();
      if (rect) rect->SetSizeDelta({fill * barTrack->rect().size.x, rect->sizeDelta().y});
    }
  }
  if (barText) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f m", static_cast<double>(d));
    barText->text = text;
  }
}

}  // namespace game
