/*
 * Measures a drive frame by frame and turns it into stars on request. OnEnable resets the
 * counters, Update adds to them, and RecordPass freezes them by setting result_, which Update
 * checks first.
 */
#include "game/levels/LevelRunRecorder.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/vehicle/VehicleController.h"
#include "game/core/GameManager.h"
#include "game/core/PreferenceManager.h"
#include "game/levels/LevelManager.h"
#include "game/levels/SelectedVehicle.h"

namespace game {

void LevelRunRecorder::OnEnable() {
  seconds_ = 0.0;
  gearChanges_ = 0;
  direction_ = 1;
  result_.reset();
}

void LevelRunRecorder::Update() {
  if (result_ || (GameManager::Instance() && GameManager::Instance()->isLevelFailed)) return;
  seconds_ += engine::Time::deltaTime();
  engine::VehicleController* controller = SelectedVehicle::Controller();
  // Time is added before this check, so the clock runs even while there is no controller.
  if (!controller) return;
  // Up and down through the forward gears is not a change of direction.
  const int direction = controller->gear() < 0 ? -1 : 1;
  // Gear 0 counts as forward, so going from -1 through 0 to 1 adds one switch, not two.
  if (direction != direction_) ++gearChanges_;
  direction_ = direction;
}

int LevelRunRecorder::RecordPass() {
  // A repeated call returns the first rating and stores nothing again.
  if (result_) return result_->count();
  result_ = LevelStars::Rate(SelectedLevelFacts(), seconds_, SelectedVehicleYaw(), gearChanges_);
  LevelStars::KeepBestStars(PreferenceManager::LevelsSelected(), result_->count());
  return result_->count();
}

StarFacts LevelRunRecorder::SelectedLevelFacts() {
  auto levels = LevelManager::Instance();
  const int level = PreferenceManager::LevelsSelected();
  // The zero facts returned here have a par of 0, which LevelStars::Rate treats as no time star.
  if (!levels || level < 1 || level > static_cast<int>(levels->levels.size())) return {};
  const Level& record = levels->levels[static_cast<size_t>(level - 1)];
  return {record.levelTime, record.parkingYaw, record.gearChangesNeeded};
}

float LevelRunRecorder::SelectedVehicleYaw() {
  engine::GameObject* vehicle = SelectedVehicle::Object();
  if (!vehicle) return 0.0f;
  // From the forward axis rather than Euler angles, which a little pitch or roll can flip.
  const glm::vec3 forward = vehicle->transform().rotation() * glm::vec3(0.0f, 0.0f, -1.0f);
  // Forward (0, 0, -1) gives 0 degrees and (-1, 0, 0) gives 90.
  return glm::degrees(std::atan2(-forward.x, -forward.z));
}

}  // namespace game
