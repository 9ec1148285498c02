// DriveRoute: a way for the autopilot to drive: legs of poses, each leg driven forwards or
// backing up. The poses are of the car's root object (position on the ground, yaw in degrees,
// 0 facing -Z, positive turning left), closely spaced (half a metre or less) along a path a
// car can follow; the last pose of a leg is where the car stops before the next leg.
//
// - Content converts its own route curves into this (sample them every 0.25 m or so).
// - DriveRouteBuilder makes one from straights and arcs of the rear axle, the point about
//   which a car turns (tests, samples).
#pragma once

#include <vector>

#include <glm/vec2.hpp>

namespace engine {

struct DrivePose {
  float x = 0.0f;
  float z = 0.0f;
  float yaw = 0.0f;  // degrees
};

struct DriveLeg {
  bool reverse = false;
  std::vector<DrivePose> poses;
};

struct DriveRoute {
  std::vector<DriveLeg> legs;
  bool empty() const { return legs.empty(); }
  const DrivePose* EndPose() const;
};

// Heading (x, z) of a yaw in degrees.
glm::vec2 HeadingOf(float yawDegrees);

class DriveRouteBuilder {
 public:
  // rearAxleOffset: how far the rear axle's middle sits behind the root's origin, along the
  // car (RearAxleCenter(tuning).z).
  DriveRouteBuilder(DrivePose start, float rearAxleOffset, float spacing = 0.2f);

  // Starts a new leg from where the last one ended.
  DriveRouteBuilder& Leg(bool reverse);
  DriveRouteBuilder& Straight(float metres);
  // Turns left (positive degrees) or right on a circle of this radius (of the rear axle).
  // Backing up, a left turn of the wheel swings the nose right: degrees are of the car's yaw.
  DriveRouteBuilder& Arc(float radius, float degrees);
  DriveRoute Build() const { return route_; }

 private:
  void Add(glm::vec2 axle, float yawDegrees);

  DriveRoute route_;
  glm::vec2 axle_;  // rear axle position
  float yaw_;
  float offset_;
  float spacing_;
};

}  // namespace engine
