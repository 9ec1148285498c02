#pragma once
// ShowMe: the "show me" drive. The failed card (from the second failure of a level in a row)
// and the pause card offer it: the level restarts and the course autopilot drives its
// reference route, under a DEMO badge, until the player touches a driving control, which
// restarts the level for them. A demo never passes the level and never counts as a failure.
//
// - One instance, made with the managers; it survives loads, so the choice made on a card
//   reaches the level that the loading screen builds next.
// - The autopilot lives in content: `engageAutopilot` is filled there and returns the
//   behaviour that drives (disabled to stop it), or nullptr with the reason.
// - The failures in a row are kept in memory only: a pass, a failure of another level or the
//   way home (SceneExit to the menu) starts them again.
// - Take-over reads the player's own devices (keys, pad, the on-screen controls), never the
//   car's merged inputs, which the autopilot fills.
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SingleInstance.h"
#include "engine/vehicle/VehicleInputs.h"

namespace game {

// Failures of one level in a row.
class FailureStreak {
 public:
  void Failed(int level);
  void Reset() { level_ = 0, count_ = 0; }
  int For(int level) const { return level == level_ ? count_ : 0; }

 private:
  int level_ = 0;
  int count_ = 0;
};

// Whether what the player's devices ask this frame takes the car from the demo. Small stick
// and trigger readings are a pad at rest, not a driver. With the tilt style the on-screen
// steering is the device's own lean, always there, so only its pedals count.
bool IsTakeOver(const engine::VehicleInputs& devices, const engine::VehicleInputs& onScreen, bool onScreenSteers);

class ShowMe : public engine::Behaviour, public engine::SingleInstance<ShowMe> {
 public:
  static constexpr const char* instanceMadeIn =
      "the scene builder that makes the managers (see BuildMenuScene in src/content/scenes/MenuScene.cpp)";
  // The failed card offers the demo from this failure in a row on.
  static constexpr int kFailuresBeforeOffer = 2;
  // How long the parked demo says "your turn" before the level starts again for the player.
  static constexpr double kYourTurnSeconds = 3.0;

  enum class Phase { Off, Pending, Driving, Parked };

  std::function<engine::Behaviour*(std::string& error)> engageAutopilot;

  void Awake() override;
  void Update() override;

  // The cards' button: leave for the level with the demo to come.
  void Request();
  // The player took over (or the parked demo's moment is up): the level again, for them.
  void TakeOver();

  Phase phase() const { return phase_; }
  const FailureStreak& streak() const { return streak_; }

  // --- The game's rules call these; each does nothing without an instance. ---
  // True while the demo drive runs (driving or parked at the end of its route).
  static bool Running();
  // The level has failed: a player's failure counts; a demo's ends the demo instead.
  static void NoteLevelFailed(int level);
  // The level's ring is full. False for a player's park (the pass goes on); true for the
  // demo's, which ends in "your turn" instead of a pass.
  static bool TakeDemoPark();
  static void NoteLevelPassed();
  // Any way out of the level; going home forgets the failures in a row.
  static void NoteLeaving(bool home);
  // The failed card offers the demo for `level`.
  static bool OfferedOnFailure(int level);

 private:
  bool Engage();
  bool PlayerDriving() const;

  Phase phase_ = Phase::Off;
  FailureStreak streak_;
  engine::Ref<engine::Behaviour> pilot_;
  // The player's devices must rest once after the demo engaged before a touch takes over:
  // a key still held from the card does not end the demo it asked for.
  bool armed_ = false;
  double parkedAt_ = 0.0;
};

}  // namespace game
