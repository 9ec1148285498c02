#pragma once
// RouteToDriveAutopilot: drives the selected vehicle along the running level's reference route
// (RouteToDrive) with the engine's Autopilot, waiting before barrier gates until their arms
// are up for long enough. It works the car only through its pedals and wheel; the level is
// passed or failed by the game's own rules, as for a player.
//
//   std::string why;
//   content::RouteToDriveAutopilot* pilot = content::RouteToDriveAutopilot::EngageOnSelectedVehicle(why);
//   ... frames ...   pilot->arrived(), pilot->Where()
//
// - Engaging starts a stopped engine the way the Autopilot does (the caller may press the
//   HUD's engine button first, so the HUD shows it running).
// - A gate's arm is read from its own Animator in the scene, so the wait follows the arm the
//   player sees, however long the level has been running.
#include <string>
#include <vector>

#include "content/levels/RouteCurve.h"
#include "content/levels/RouteToDrive.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Autopilot;
}  // namespace engine

namespace content {

class RouteToDriveAutopilot : public engine::Behaviour {
 public:
  // For the selected vehicle of the level being played; nullptr, with the reason in `error`,
  // when no level is being played. Replaces a drive already under way.
  static RouteToDriveAutopilot* EngageOnSelectedVehicle(std::string& error);

  // `curve` is the vehicle's route curve, for Where(); `arms[i][j]` is the Animator of the arm
  // of drive.stages[i].waitFor[j].
  void Engage(CourseDrive drive, RouteCurve curve, std::vector<std::vector<engine::Ref<engine::Animator>>> arms);
  void Disengage();

  bool engaged() const { return engaged_; }
  // The last stage has been driven to its end.
  bool arrived() const;
  // Standing before a gate for its arm.
  bool waiting() const { return waiting_; }
  int stage() const { return stage_; }
  int stageCount() const { return static_cast<int>(drive_.stages.size()); }
  double secondsWaited() const { return waited_; }
  // What it did at the gates, one line each ("set off at 41.2 m after 3.1 s before gate
  // obstacles[7], its arm falling in 4.4 s").
  const std::vector<std::string>& notes() const { return notes_; }
  const CourseDrive& drive() const { return drive_; }

  // The rear axle's distance along the route now (m), found near where it was last.
  double ProgressS();
  // Where the car is: position, yaw, distance along the route, stage and leg, how far it is
  // off the route; one line, for messages.
  std::string Where();

  void Update() override;
  void OnDisable() override;

 private:
  engine::Autopilot* Pilot();
  bool MayStart(int stage) const;

  CourseDrive drive_;
  RouteCurve curve_;
  std::vector<std::vector<engine::Ref<engine::Animator>>> arms_;
  int stage_ = 0;
  bool engaged_ = false;
  bool waiting_ = false;
  double waited_ = 0.0;
  double stageWait_ = 0.0;
  double lastS_ = 0.0;
  std::vector<std::string> notes_;
};

}  // namespace content
