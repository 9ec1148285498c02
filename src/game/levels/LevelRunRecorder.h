#pragma once
// LevelRunRecorder: the record of one drive of a level, for its stars. It sits on the gameplay
// screen and starts afresh each time that screen is shown (the level is playable), then counts
// game time (a pause stops it) and the selected vehicle's D<->R switches until the level passes
// or fails.
//
// - The car starts in drive, so a route that begins backing needs one switch.
// - RecordPass, called once by the pass itself, rates the drive with the selected level's facts
//   (LevelManager's record: par time, bay yaw, the route's gear changes), keeps the best stars
//   stored and holds the result for the passed card; a level that never passes earns none.
#include <optional>

#include "engine/core/Behaviour.h"
#include "game/levels/LevelStars.h"

namespace game {

class LevelRunRecorder : public engine::Behaviour {
 public:
  void OnEnable() override;
  void Update() override;

  // Rates the drive as it stands now and stores the best stars; the stars earned, 1 to 3.
  int RecordPass();

  double seconds() const { return seconds_; }
  int gearChanges() const { return gearChanges_; }
  // The rated drive once the level has passed, nothing before.
  const std::optional<StarResult>& result() const { return result_; }
  int stars() const { return result_ ? result_->count() : 0; }

  // The facts of the selected level, from LevelManager's catalogue (all zero without one).
  static StarFacts SelectedLevelFacts();
  // The selected vehicle's heading in the course's yaw convention (0 facing -Z), degrees.
  static float SelectedVehicleYaw();

 private:
  double seconds_ = 0.0;
  int gearChanges_ = 0;
  int direction_ = 1;
  std::optional<StarResult> result_;
};

}  // namespace game
