#include "engine/vehicle/RouteFollower.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
// How far back and ahead of its last place the car is looked for on the path (m).
constexpr float kSearchBack = 1.0f;
constexpr float kSearchAhead = 3.0f;
// Within this distance of a leg's end, what is left is measured along the end's direction.
constexpr float kEndZone = 1.0f;
// Stopped enough to change gear or call a leg done (m/s).
constexpr float kStopped = 0.05f;
// The last stretch over which the creep speed fades to nothing (m).
constexpr float kCreepDistance = 0.15f;
// Below this speed the stopping pedal is left alone: held at a standstill it changes gear.
constexpr float kNoBrakeBelow = 0.35f;
// A leg's end bending less than this (1/m) is taken as straight.
constexpr float kStraightEnd = 1e-3f;

glm::vec2 Right(float yawDegrees) {
  const float a = yawDegrees * kDegToRad;
  return {std::cos(a), -std::sin(a)};
}

}  // namespace

AutopilotSettings DefaultAutopilotSettings() { return AutopilotSettings{}; }

RouteFollower::RouteFollower(const DriveRoute& route, const VehicleTuning& tuning, const AutopilotSettings& settings)
    : tuning_(tuning), settings_(settings) {
  const float rearOffset = RearAxleCenter(tuning).z;
  for (const DriveLeg& in : route.legs) {
    Leg leg;
    leg.reverse = in.reverse;
    for (const DrivePose& p : in.poses) {
      const glm::vec2 axle = glm::vec2(p.x, p.z) - rearOffset * HeadingOf(p.yaw);
      if (!leg.points.empty() && glm::distance(axle, leg.points.back()) < 1e-4f) continue;
      leg.s.push_back(leg.points.empty() ? 0.0f : leg.s.back() + glm::distance(axle, leg.points.back()));
      leg.points.push_back(axle);
    }
    if (leg.points.empty()) continue;
    if (leg.length() > 1.0f) {
      // The bend of the last metre, for aiming beyond the end (from points before it only).
      const glm::vec2 a = PointAt(leg, leg.length() - 1.0f), b = PointAt(leg, leg.length() - 0.5f);
      const glm::vec2 u = b - a, v = leg.points.back() - b;
      const float lu = glm::length(u), lv = glm::length(v);
      if (lu > 1e-4f && lv > 1e-4f)
        leg.endCurvature = std::atan2(u.x * v.y - u.y * v.x, glm::dot(u, v)) / (0.5f * (lu + lv));
    }
    legs_.push_back(std::move(leg));
  }
  arrived_ = legs_.empty();
}

glm::vec2 RouteFollower::PointAt(const Leg& leg, float s) const {
  const size_t n = leg.points.size();
  if (n == 1) return leg.points[0];
  if (s <= 0.0f) return leg.points[0];
  if (s >= leg.length()) {
    // Beyond the end: on along the last stretch, so the aim stays steady; round the same
    // circle where a leg ends on an arc, so the car keeps to it up to the stop.
    const glm::vec2 d = glm::normalize(leg.points[n - 1] - leg.points[n - 2]);
    const float beyond = s - leg.length();
    const float k = leg.endCurvature;
    if (std::fabs(k) < kStraightEnd) return leg.points[n - 1] + beyond * d;
    const glm::vec2 side{-d.y, d.x};
    return leg.points[n - 1] + (std::sin(k * beyond) / k) * d + ((1.0f - std::cos(k * beyond)) / k) * side;
  }
  const size_t i = static_cast<size_t>(std::upper_bound(leg.s.begin(), leg.s.end(), s) - leg.s.begin());
  const float span = leg.s[i] - leg.s[i - 1];
  const float u = span > 0.0f ? (s - leg.s[i - 1]) / span : 0.0f;
  return leg.points[i - 1] + u * (leg.points[i] - leg.points[i - 1]);
}

float RouteFollower::Curvature(const Leg& leg, float s) const {
  constexpr float h = 0.5f;
  const glm::vec2 a = PointAt(leg, s - h), b = PointAt(leg, s), c = PointAt(leg, s + h);
  const glm::vec2 u = b - a, v = c - b;
  const float lu = glm::length(u), lv = glm::length(v);
  if (lu < 1e-4f || lv < 1e-4f) return 0.0f;
  const float turn = std::atan2(u.x * v.y - u.y * v.x, glm::dot(u, v));
  return turn / (0.5f * (lu + lv));
}

void RouteFollower::Locate(const Leg& leg, glm::vec2 axle) {
  float best = 1e30f, bestS = s_;
  const float lo = s_ - kSearchBack, hi = s_ + kSearchAhead;
  for (size_t i = 0; i + 1 < leg.points.size(); ++i) {
    if (leg.s[i + 1] < lo || leg.s[i] > hi) continue;
    const glm::vec2 a = leg.points[i], d = leg.points[i + 1] - a;
    const float len2 = glm::dot(d, d);
    const float u = len2 > 0.0f ? std::clamp(glm::dot(axle - a, d) / len2, 0.0f, 1.0f) : 0.0f;
    const float dist = glm::distance(axle, a + u * d);
    if (dist < best) {
      best = dist;
      bestS = leg.s[i] + u * (leg.s[i + 1] - leg.s[i]);
    }
  }
  if (leg.points.size() == 1) {
    best = glm::distance(axle, leg.points[0]);
    bestS = 0.0f;
  }
  s_ = bestS;
  crossTrack_ = best;
}

VehicleInputs RouteFollower::Step(const CarPose& car, float dt) {
  VehicleInputs in;
  if (arrived_ || !car.engineRunning) return in;
  const Leg& leg = legs_[static_cast<size_t>(leg_)];
  const glm::vec2 heading = HeadingOf(car.yaw);
  const glm::vec2 axle = car.position - RearAxleCenter(tuning_).z * heading;
  Locate(leg, axle);
  worstCrossTrack_ = std::max(worstCrossTrack_, crossTrack_);

  remaining_ = leg.length() - s_;
  const size_t n = leg.points.size();
  if (n >= 2 && remaining_ < kEndZone) {
    const glm::vec2 endDirection = glm::normalize(leg.points[n - 1] - leg.points[n - 2]);
    remaining_ = glm::dot(leg.points[n - 1] - axle, endDirection);
  }
  const float speed = std::fabs(car.forwardSpeed);
  const float direction = leg.reverse ? -1.0f : 1.0f;
  const float along = car.forwardSpeed * direction;

  // Pure pursuit: the circle from the rear axle, tangent to the car, through the aim point.
  const float lookAhead = settings_.lookAhead + settings_.lookAheadPerSpeed * speed;
  const glm::vec2 toAim = PointAt(leg, s_ + lookAhead) - axle;
  const float d2 = glm::dot(toAim, toAim);
  const float curvature = d2 > 1e-6f ? -2.0f * glm::dot(toAim, Right(car.yaw)) / d2 : 0.0f;
  const float wheelAngle = std::atan(tuning_.wheelbase * curvature);
  const float limit = SteerLimitDegrees(tuning_, speed * 3.6f) * kDegToRad;
  in.steer = std::clamp(-wheelAngle / limit, -1.0f, 1.0f);

  if (remaining_ <= settings_.stopTolerance && speed < kStopped) {
    integral_ = 0.0f;
    if (leg_ + 1 >= legCount()) {
      arrived_ = true;
      return {};
    }
    ++leg_;
    s_ = 0.0f;
    settling_ = true;
    return Step(car, 0.0f);
  }

  // The gear for this leg: the gearbox gives it to a held stopping pedal at a standstill.
  const bool inReverse = car.gear < 0;
  if (inReverse != leg.reverse) {
    integral_ = 0.0f;
    (leg.reverse ? in.brake : in.throttle) = 1.0f;
    return in;
  }

  // Standing at the start of the leg: the wheel turns first, with the pedals off (the car's
  // hold keeps it where it stands).
  if (settling_) {
    if (car.steer && std::fabs(*car.steer - in.steer) > settings_.steerTolerance) {
      integral_ = 0.0f;
      return in;
    }
    settling_ = false;
  }

  float target = leg.reverse ? settings_.reverseSpeed : settings_.cruiseSpeed;
  float bend = 0.0f;
  for (float ahead = 0.0f; ahead <= 2.0f + 1.5f * speed; ahead += 0.5f)
    bend = std::max(bend, std::fabs(Curvature(leg, s_ + ahead)));
  if (bend > 1e-3f) target = std::min(target, std::sqrt(settings_.lateralAcceleration / bend));
  target = std::min(target, std::sqrt(2.0f * settings_.deceleration * std::max(0.0f, remaining_)));
  if (remaining_ > kCreepDistance)
    target = std::max(target, settings_.creepSpeed);
  else
    target = std::max(0.0f, settings_.creepSpeed * remaining_ / kCreepDistance);
  if (remaining_ <= settings_.stopTolerance) target = 0.0f;

  const float error = target - along;
  if (target == 0.0f)
    integral_ = 0.0f;
  else
    integral_ = std::clamp(integral_ + error * dt, -1.0f, 1.0f);
  const float pedal = settings_.speedGain * error + settings_.speedIntegral * integral_;
  const float go = std::clamp(pedal, 0.0f, 1.0f);
  float stop = std::clamp(-pedal, 0.0f, 1.0f);
  if (speed < kNoBrakeBelow && along >= 0.0f) stop = 0.0f;
  if (leg.reverse) {
    in.brake = go;
    in.throttle = stop;
  } else {
    in.throttle = go;
    in.brake = stop;
  }
  return in;
}

}  // namespace engine
