// RouteFollower: the autopilot's driving law. Given the car's state it works the pedals and
// the wheel to follow a DriveRoute, as a driver would: no forces of its own, no placing.
//
// - Steering: pure pursuit from the middle of the rear axle (the point whose path a turning
//   car follows) to a point one look-ahead further along the leg, behind the car when
//   backing up; the look-ahead grows with speed. The wheel angle is the one whose circle
//   passes through that point.
// - Speed: a profile that cruises, slows for bends (a limit on sideways acceleration) and
//   comes down to a stop at the end of each leg, where the gear changes for the next one
//   (the gearbox's own way: holding the pedal that stops, at a standstill).
// - Pedals: a proportional-integral loop on the speed along the direction of travel; near
//   a standstill it lets the car's hold keep it rather than pressing the stopping pedal,
//   which would change gear.
// - A leg may begin on a full lock: at a standstill at the start of each leg, gear changed,
//   it turns the wheel to what the leg needs and drives off only once the wheels are there
//   (within steerTolerance), so the car follows the arc from its first centimetre.
#pragma once

#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/vehicle/DriveRoute.h"
#include "engine/vehicle/VehicleInputs.h"
#include "engine/vehicle/VehicleTuning.h"

namespace engine {

struct AutopilotSettings {
  float cruiseSpeed = 2.8f;          // m/s, forwards (10 km/h)
  float reverseSpeed = 1.8f;         // m/s, backing up (6.5 km/h)
  float creepSpeed = 0.35f;          // m/s, the last few centimetres
  float deceleration = 0.9f;         // m/s^2, planned slowing for a stop
  float lateralAcceleration = 1.5f;  // m/s^2, in bends
  float lookAhead = 0.8f;            // m at a standstill
  float lookAheadPerSpeed = 0.3f;    // s: extra metres per m/s
  float stopTolerance = 0.04f;       // m left at the end of a leg that counts as there
  float speedGain = 0.9f;            // pedal per m/s of speed error
  float speedIntegral = 0.6f;        // pedal per m of accumulated speed error
  float steerTolerance = 0.05f;      // share of full lock the wheel may still lack to drive off
};

AutopilotSettings DefaultAutopilotSettings();

// What the follower needs to know of the car, each step.
struct CarPose {
  glm::vec2 position{0.0f};   // the root object's position on the ground (x, z)
  float yaw = 0.0f;           // degrees
  float forwardSpeed = 0.0f;  // m/s, negative backing
  int gear = 1;               // -1 reverse
  bool engineRunning = true;
  // The steer the car applies now (-1..1, as VehicleInputs::steer); unknown: it drives off
  // without waiting for the wheel.
  std::optional<float> steer;
};

class RouteFollower {
 public:
  RouteFollower() = default;
  RouteFollower(const DriveRoute& route, const VehicleTuning& tuning,
                const AutopilotSettings& settings = DefaultAutopilotSettings());

  VehicleInputs Step(const CarPose& car, float dt);

  bool arrived() const { return arrived_; }
  int leg() const { return leg_; }
  int legCount() const { return static_cast<int>(legs_.size()); }
  // Distance of the rear axle from the current leg's path, now and the worst so far (m).
  float crossTrackError() const { return crossTrack_; }
  float worstCrossTrackError() const { return worstCrossTrack_; }
  // Distance still to drive on the current leg (m).
  float remaining() const { return remaining_; }

 private:
  struct Leg {
    bool reverse = false;
    std::vector<glm::vec2> points;  // rear axle path
    std::vector<float> s;           // distance along it
    float endCurvature = 0.0f;      // 1/m over its last metre, + turning as Curvature() does
    float length() const { return s.empty() ? 0.0f : s.back(); }
  };
  glm::vec2 PointAt(const Leg& leg, float s) const;
  float Curvature(const Leg& leg, float s) const;
  void Locate(const Leg& leg, glm::vec2 axle);

  std::vector<Leg> legs_;
  VehicleTuning tuning_;
  AutopilotSettings settings_;
  int leg_ = 0;
  float s_ = 0.0f;
  float integral_ = 0.0f;
  float crossTrack_ = 0.0f;
  float worstCrossTrack_ = 0.0f;
  float remaining_ = 0.0f;
  bool arrived_ = false;
  bool settling_ = true;  // standing at a leg's start, the wheel still turning
};

}  // namespace engine
