/*
 * Runs the demo as a small state machine. Request leaves it Pending, Update engages the autopilot
 * once the level is in front (Driving), and TakeDemoPark moves it to Parked. TakeOver, a failure
 * or any other exit brings it back to Off. Exits through SceneExit come back into NoteLeaving,
 * which resets the phase and drops the pilot, so the order around those calls matters.
 */
#include "game/levels/ShowMe.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/vehicle/DrivingControls.h"
#include "engine/vehicle/KeyboardDriving.h"
#include "engine/vehicle/VehicleController.h"
#include "game/core/GameManager.h"
#include "game/core/ReferenceManager.h"
#include "game/levels/GamePlayScreenHandler.h"
#include "game/levels/LevelManager.h"
#include "game/levels/SceneExit.h"
#include "game/levels/SelectedVehicle.h"
#include "game/screens/UIManager.h"

namespace game {

namespace {

// Below this a stick or a trigger is resting, or drifting.
constexpr float kAnalogRest = 0.2f;

// Steering is signed, so its size is compared. With steers false only the steering is ignored;
// pedals and handbrake still count.
bool Asks(const engine::VehicleInputs& in, bool steers) {
  return in.throttle > kAnalogRest || in.brake > kAnalogRest || in.handbrake ||
         (steers && std::fabs(in.steer) > kAnalogRest);
}

GamePlayScreenHandler* Hud() {
  auto ui = UIManager::Instance();
  return ui ? ui->Handler<GamePlayScreenHandler>(GameScreens::GamePlayScreen) : nullptr;
}

// The level is in front of the player: its HUD is the topmost screen and time runs.
bool LevelInFront() {
  auto ui = UIManager::Instance();
  return ui && ui->TopmostScreen() == GameScreens::GamePlayScreen && engine::Time::timeScale() > 0.0f;
}

}  // namespace

// Two failures of level 3 give 2; one of level 4 then gives 1, and a later one of level 3 starts
// at 1 again.
void FailureStreak::Failed(int level) {
  if (level != level_) {
    level_ = level;
    count_ = 0;
  }
  ++count_;
}

bool IsTakeOver(const engine::VehicleInputs& devices, const engine::VehicleInputs& onScreen, bool onScreenSteers) {
  return Asks(devices, true) || Asks(onScreen, onScreenSteers);
}

void ShowMe::Awake() { RegisterInstance(this, /*surviveLoads=*/true); }

bool ShowMe::PlayerDriving() const {
  // Without the canvas or its controls this stays as constructed, and the answer rests on
  // KeyboardDriving's reading.
  engine::VehicleInputs onScreen;
  bool steers = true;
  if (auto references = ReferenceManager::Instance(); references && references->rccCanvas)
    if (auto* controls = references->rccCanvas->GetComponent<engine::DrivingControls>()) onScreen = controls->Read();
  if (engine::VehicleController* car = SelectedVehicle::Controller())
    steers = car->onScreenSteering() != engine::OnScreenSteering::Tilt;
  return IsTakeOver(engine::KeyboardDriving::Read(), onScreen, steers);
}

// False means something is not there yet: the phase stays Pending and Update tries again next
// frame. True means the attempt is settled, even when no autopilot came and the level is left to
// the player.
bool ShowMe::Engage() {
  GamePlayScreenHandler* hud = Hud();
  if (!hud || !LevelManager::Instance() || !SelectedVehicle::Controller()) return false;
  // The engine button as the player would press it, so the HUD shows the engine running.
  if (!hud->EngineOn()) hud->OnEngineButtonClick();
  // This text is what gets logged when engageAutopilot is empty or returns null without giving a
  // reason.
  std::string why = "no autopilot was given";
  engine::Behaviour* pilot = engageAutopilot ? engageAutopilot(why) : nullptr;
  if (!pilot) {
    engine::log::Warning("content", "the demo drive cannot start: " + why + "; the level is the player's");
    phase_ = Phase::Off;
    return true;
  }
  pilot_ = pilot;
  armed_ = false;
  phase_ = Phase::Driving;
  return true;
}

void ShowMe::Update() {
  switch (phase_) {
    case Phase::Off: return;
    case Phase::Pending:
      if (LevelInFront()) Engage();
      return;
    case Phase::Driving:
    case Phase::Parked: {
      // While another screen is on top or time stands still, neither a touch nor the parked wait
      // can end the demo.
      if (!LevelInFront()) return;
      const bool driving = PlayerDriving();
      // Arming takes a frame with the controls at rest, so a key held since before the demo has to
      // be let go and pressed again to take over.
      if (!driving) armed_ = true;
      if (armed_ && driving) {
        TakeOver();
        return;
      }
      if (phase_ == Phase::Parked && engine::Time::time() - parkedAt_ >= kYourTurnSeconds) TakeOver();
      return;
    }
  }
}

void ShowMe::Request() {
  if (auto game = GameManager::Instance()) game->isLevelFailed = false;
  SceneExit::LeaveForScene(SceneExit::kPlayScene);
  // Set after LeaveForScene, which calls NoteLeaving and would turn Pending back to Off.
  phase_ = Phase::Pending;
}

void ShowMe::TakeOver() {
  // The car stops being driven at once; the loading screen then builds the level afresh.
  if (pilot_) pilot_->SetEnabled(false);
  // NoteLeaving, called in here, sets the phase to Off, so the level that loads next is the
  // player's.
  SceneExit::LeaveForScene(SceneExit::kPlayScene);
}

bool ShowMe::Running() {
  if (!HasInstance()) return false;
  const Phase phase = Instance()->phase_;
  return phase == Phase::Driving || phase == Phase::Parked;
}

void ShowMe::NoteLevelFailed(int level) {
  if (!HasInstance()) return;
  ShowMe& me = *Instance();
  // Only failures in Off reach the streak. A demo that fails leaves the count as it was, so a
  // level with two failures still gets the offer.
  if (me.phase_ == Phase::Off) {
    me.streak_.Failed(level);
    return;
  }
  if (me.pilot_) me.pilot_->SetEnabled(false);
  me.phase_ = Phase::Off;
}

bool ShowMe::TakeDemoPark() {
  if (!Running()) return false;
  ShowMe& me = *Instance();
  // Only the first call stamps the time; repeated calls while parked do not push back the end of
  // the wait.
  if (me.phase_ != Phase::Parked) {
    me.phase_ = Phase::Parked;
    me.parkedAt_ = engine::Time::time();
  }
  return true;
}

void ShowMe::NoteLevelPassed() {
  if (HasInstance()) Instance()->streak_.Reset();
}

void ShowMe::NoteLeaving(bool home) {
  if (!HasInstance()) return;
  ShowMe& me = *Instance();
  me.phase_ = Phase::Off;
  me.pilot_ = {};
  if (home) me.streak_.Reset();
}

bool ShowMe::OfferedOnFailure(int level) {
  // For gives 0 for a level other than the one counted, so failures elsewhere never bring up the
  // offer.
  return HasInstance() && Instance()->streak_.For(level) >= kFailuresBeforeOffer;
}

}  // namespace game
