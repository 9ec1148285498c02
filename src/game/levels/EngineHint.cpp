/*
 * Watches for throttle while the engine is off on the gameplay screen, then pulses the engine
 * button and shows a hint. Once begun, the pulse outlasts the pedal press and ends when the HUD
 * reports the engine on or this object is enabled or disabled.
 */
#include "game/levels/EngineHint.h"

#include <cmath>

#include <glm/vec3.hpp>

#include "engine/time/Time.h"
#include "engine/vehicle/VehicleController.h"
#include "game/coach/FirstDriveCoach.h"
#include "game/levels/GamePlayScreenHandler.h"
#include "game/levels/SelectedVehicle.h"
#include "game/screens/UIManager.h"

namespace game {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// The player's own throttle: the autopilot starts its engine itself and needs no hint.
bool PlayerPressesThrottle() {
  engine::VehicleController* controller = SelectedVehicle::Controller();
  if (!controller || controller->inputs().autopilotEngaged()) return false;
  return controller->mergedInputs().throttle > 0.0f;
}

}  // namespace

void EngineHint::OnEnable() { Show(false); }

void EngineHint::OnDisable() { Show(false); }

void EngineHint::Update() {
  if (hud && hud->EngineOn()) {
    if (showing_) Show(false);
    return;
  }
  auto ui = UIManager::Instance();
  const bool playing = ui && ui->TopmostScreen() == GameScreens::GamePlayScreen;
  if (!showing_ && playing && PlayerPressesThrottle()) Show(true);
  // Letting go of the throttle or opening another screen does not end a pulse already begun.
  if (!showing_) return;
  // The coach's prompt may come and go while the button pulses.
  const bool coachSpeaks = coach && coach->step() == CoachStep::Engine;
  if (hint && hint->activeSelf() == coachSpeaks) hint->SetActive(!coachSpeaks);
  if (!engineButton) return;
  beat_ = std::fmod(beat_ + engine::Time::deltaTime(), kPulseSeconds);
  // Runs smoothly from 0 to 1 and back within a beat: at 0.4 s of 0.8 the cosine is -1, swell is 1
  // and the scale 1.14.
  const float swell = 0.5f - 0.5f * std::cos(kTwoPi * beat_ / kPulseSeconds);
  engineButton->transform().SetLocalScale(glm::vec3(1.0f + kPulseGrowth * swell));
}

// Resets the scale both ways, so a pulse cut off midway does not leave the button enlarged.
void EngineHint::Show(bool show) {
  showing_ = show;
  beat_ = 0.0f;
  if (hint) hint->SetActive(show && !(coach && coach->step() == CoachStep::Engine));
  if (engineButton) engineButton->transform().SetLocalScale(glm::vec3(1.0f));
}

}  // namespace game
