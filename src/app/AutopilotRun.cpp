/*
 * Drives the level being played with an autopilot on the selected car and gathers how it ended
 * into a Result that can be put as one line of text. Begin comes first: it finds the HUD and the
 * car, starts the engine if it is off, engages the pilot and clears the car's witness.
 * RunUntilDone then alternates outcome tests with app frames, calling NoteFill after each frame.
 * Frame counts, seconds and fill starts gather in members and are copied to the Result only when
 * the loop ends.
 */
#include "app/AutopilotRun.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "app/GameApp.h"
#include "app/ScriptRunner.h"
#include "content/levels/CourseCatalogue.h"
#include "content/levels/RouteToDriveAutopilot.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/vehicle/VehicleController.h"
#include "game/core/GameManager.h"
#include "game/core/PreferenceManager.h"
#include "game/levels/GamePlayScreenHandler.h"
#include "game/levels/LevelRunRecorder.h"
#include "game/levels/SelectedVehicle.h"
#include "game/screens/UIManager.h"

namespace app {

using game::GameManager;
using game::GamePlayScreenHandler;
using game::GameScreens;
using game::PreferenceManager;
using game::SelectedVehicle;
using game::UIManager;

namespace {

// Null without a UI manager. RunUntilDone and NoteFill ask again each frame instead of keeping the
// pointer across one.
GamePlayScreenHandler* Hud() {
  UIManager* ui = UIManager::Instance().get();
  return ui ? ui->Handler<GamePlayScreenHandler>(GameScreens::GamePlayScreen) : nullptr;
}

bool LevelFailed() { return GameManager::Instance() && GameManager::Instance()->isLevelFailed; }

bool PassedScreenShowing() {
  return UIManager::Instance() && UIManager::Instance()->IsShowing(GameScreens::LevelPassedScreen);
}

}  // namespace

const char* OutcomeName(AutopilotRun::Outcome outcome) {
  switch (outcome) {
    case AutopilotRun::Outcome::Passed: return "passed";
    case AutopilotRun::Outcome::Failed: return "failed";
    case AutopilotRun::Outcome::TimedOut: return "timed out";
    case AutopilotRun::Outcome::Quit: return "quit";
  }
  return "?";
}

std::string AutopilotRun::Result::Text() const {
  char head[160];
  std::snprintf(head, sizeof head, "%s after %.1f s (%d frames, %.1f s waiting for gates, ring %.3f)",
                OutcomeName(outcome), seconds, frames, secondsWaited, fill);
  std::string text = head;
  // A fill start can be counted without a measured distance; this part is then left out. One start
  // reads "1 time", two read "2 times".
  if (fillStartOffset) {
    std::snprintf(head, sizeof head, "; the ring began to fill %d time%s, last with the car %.2f m from the cube",
                  fillStarts, fillStarts == 1 ? "" : "s", *fillStartOffset);
    text += head;
  }
  if (strike) text += "; struck " + Describe(*strike);
  if (!where.empty()) text += "; car " + where;
  for (const std::string& note : gateNotes) text += "; " + note;
  return text;
}

bool AutopilotRun::Begin(std::string& error) {
  GamePlayScreenHandler* hud = Hud();
  engine::VehicleController* controller = SelectedVehicle::Controller();
  if (!hud || !controller || !UIManager::Instance()->IsShowing(GameScreens::GamePlayScreen)) {
    error = "no level is being played (the gameplay screen is not showing)";
    return false;
  }
  if (controller->engineState() == engine::EngineState::Off) {
    // The runner's output goes to a local stream and is dropped; only its outcome is used.
    std::ostringstream sink;
    ScriptRunner runner(app_, sink, sink);
    const auto parsed = ParseScriptLine("press GamePlayScreen OnEngineButtonClick", 0);
    const auto outcome = runner.Execute(std::get<ScriptCommand>(parsed));
    if (outcome.kind != ScriptRunner::Outcome::Kind::Done) {
      error = "the engine button could not be pressed: " + outcome.found;
      return false;
    }
    // The press counts as two frames but adds nothing to seconds_, which the time limit is tested
    // against.
    frames_ += 2;
  }
  pilot_ = content::RouteToDriveAutopilot::EngageOnSelectedVehicle(error);
  if (!pilot_) return false;
  engine::GameObject* car = SelectedVehicle::Object();
  // An existing witness is reused and cleared: a strike left from an earlier run would end the
  // next one as Failed before its first frame.
  ObstacleWitness* witness = car->GetComponent<ObstacleWitness>();
  witness_ = witness ? witness : car->AddComponent<ObstacleWitness>();
  witness_->first.reset();
  witness_->strikes = 0;
  witness_->since = engine::Time::time();
  // A ring already filling now is not counted as a new start.
  wasLoading_ = hud->IsDisplayLoading();
  return true;
}

void AutopilotRun::NoteFill() {
  const GamePlayScreenHandler* hud = Hud();
  const bool loading = hud && hud->IsDisplayLoading();
  // Only the change from not loading to loading counts: no, yes, yes, no, yes makes two starts.
  if (loading && !wasLoading_) {
    ++fillStarts_;
    const int level = PreferenceManager::LevelsSelected();
    engine::GameObject* car = SelectedVehicle::Object();
    if (car && level >= 1 && level <= content::kLevelCount) {
      const content::PassingCube& cube = content::CourseCatalogue::Get().Level(level).passingCube;
      const glm::vec3 p = car->transform().position();
      // Height is left out: 0.3 off in x and 0.4 in z gives 0.5.
      fillStartOffset_ = std::hypot(p.x - cube.x, p.z - cube.z);
    }
  }
  wasLoading_ = loading;
}

AutopilotRun::Result AutopilotRun::RunUntilDone(double timeoutSeconds) {
  Result r;
  while (true) {
    const GamePlayScreenHandler* hud = Hud();
    // The pass is tested before failure and failure before the time limit, so a pass reached in
    // the last allowed frame still counts.
    if (hud && hud->IsLevelPassed() && PassedScreenShowing()) {
      r.outcome = Outcome::Passed;
      break;
    }
    if (LevelFailed() || (witness_ && witness_->first)) {
      r.outcome = Outcome::Failed;
      break;
    }
    // Frame time sums drift by a float's rounding: a hair short still counts as there.
    if (seconds_ + 1e-6 >= timeoutSeconds) {
      r.outcome = Outcome::TimedOut;
      break;
    }
    seconds_ += app_.Frame();
    ++frames_;
    NoteFill();
    // The frame in which the game quits is already in the counts.
    if (app_.quitRequested()) {
      r.outcome = Outcome::Quit;
      break;
    }
  }
  r.frames = frames_;
  r.fillStarts = fillStarts_;
  r.fillStartOffset = fillStartOffset_;
  r.seconds = seconds_;
  if (witness_) r.strike = witness_->first;
  if (pilot_) {
    r.secondsWaited = pilot_->secondsWaited();
    r.where = pilot_->Where();
    r.gateNotes = pilot_->notes();
  }
  if (const GamePlayScreenHandler* hud = Hud(); hud && hud->fillingOuterImage)
    r.fill = hud->fillingOuterImage->fillAmount();
  if (UIManager* ui = UIManager::Instance().get())
    if (const auto* record = ui->Handler<game::LevelRunRecorder>(GameScreens::GamePlayScreen)) {
      r.stars = record->stars();
      if (record->result()) r.starLines = game::LevelStars::Lines(*record->result());
    }
  return r;
}

}  // namespace app
