// Autopilot: drives the car of its object's VehicleController along a DriveRoute through the
// controller's ordinary inputs (pedals, wheel), in the real physics, and stops with the car
// over the route's end pose. The law is RouteFollower's: pure pursuit with a speed profile.
//
// - Drive(route) engages it (and starts a stopped engine the way a driver would); while it
//   drives, it alone works the car's controls. When it arrives it lets go of the pedals and
//   the car's hold keeps it there; it stays engaged until Disengage().
// - It steps each frame, on game time.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/vehicle/DriveRoute.h"
#include "engine/vehicle/RouteFollower.h"

namespace engine {

class VehicleController;

class Autopilot : public Behaviour {
 public:
  AutopilotSettings settings = DefaultAutopilotSettings();

  void Drive(const DriveRoute& route);
  void Disengage();

  bool engaged() const { return engaged_; }
  bool arrived() const { return engaged_ && follower_.arrived(); }
  const RouteFollower& follower() const { return follower_; }

  void Update() override;
  void OnDisable() override;

 private:
  VehicleController* Controller() const;

  RouteFollower follower_;
  bool engaged_ = false;
};

}  // namespace engine
