/*
 * Feeds a car's controller from a route follower: Drive builds the follower and marks both sides
 * engaged, then Update turns the car's state into a CarPose and passes on the inputs the follower
 * returns. Disabling the component disengages it.
 */
#include "engine/vehicle/Autopilot.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/vehicle/RaycastCar.h"
#include "engine/vehicle/VehicleController.h"

namespace engine {

VehicleController* Autopilot::Controller() const { return gameObject()->GetComponent<VehicleController>(); }

void Autopilot::Drive(const DriveRoute& route) {
  VehicleController* controller = Controller();
  if (!controller) return;
  follower_ = RouteFollower(route, controller->tuning, settings);
  engaged_ = true;
  controller->SetAutopilotEngaged(true);
  controller->SetInputs(VehicleInputSource::Autopilot, {});
  if (controller->engineState() == EngineState::Off) controller->KillOrStartEngine();
}

void Autopilot::Disengage() {
  if (!engaged_) return;
  engaged_ = false;
  if (VehicleController* controller = Controller()) controller->SetAutopilotEngaged(false);
}

void Autopilot::OnDisable() { Disengage(); }

void Autopilot::Update() {
  if (!engaged_) return;
  VehicleController* controller = Controller();
  // With no controller or car the frame is skipped, but engaged_ stays set, so driving resumes
  // once both exist.
  if (!controller || !controller->car()) return;
  const Transform& t = transform();
  const glm::vec3 position = t.position();
  const glm::vec3 forward = t.forward();
  CarPose pose;
  pose.position = {position.x, position.z};
  // Yaw is 0 facing -Z and grows to the left: forward (-1, 0, 0) gives atan2(1, 0), which is 90
  // degrees.
  pose.yaw = glm::degrees(std::atan2(-forward.x, -forward.z));
  pose.forwardSpeed = controller->car()->forwardSpeed();
  pose.gear = controller->gear();
  pose.engineRunning = controller->engineRunning();
  pose.steer = controller->appliedSteer();
  controller->SetInputs(VehicleInputSource::Autopilot, follower_.Step(pose, Time::deltaTime()));
}

}  // namespace engine
