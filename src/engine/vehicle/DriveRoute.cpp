#include "engine/vehicle/DriveRoute.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
}

const DrivePose* DriveRoute::EndPose() const {
  for (auto leg = legs.rbegin(); leg != legs.rend(); ++leg)
    if (!leg->poses.empty()) return &leg->poses.back();
  return nullptr;
}

glm::vec2 HeadingOf(float yawDegrees) {
  const float a = yawDegrees * kDegToRad;
  return {-std::sin(a), -std::cos(a)};
}

DriveRouteBuilder::DriveRouteBuilder(DrivePose start, float rearAxleOffset, float spacing)
    : axle_(glm::vec2(start.x, start.z) - rearAxleOffset * HeadingOf(start.yaw)),
      yaw_(start.yaw),
      offset_(rearAxleOffset),
      spacing_(std::max(0.01f, spacing)) {}

void DriveRouteBuilder::Add(glm::vec2 axle, float yawDegrees) {
  const glm::vec2 centre = axle + offset_ * HeadingOf(yawDegrees);
  route_.legs.back().poses.push_back({centre.x, centre.y, yawDegrees});
}

DriveRouteBuilder& DriveRouteBuilder::Leg(bool reverse) {
  route_.legs.push_back({reverse, {}});
  Add(axle_, yaw_);
  return *this;
}

DriveRouteBuilder& DriveRouteBuilder::Straight(float metres) {
  if (route_.legs.empty()) Leg(false);
  const float sign = route_.legs.back().reverse ? -1.0f : 1.0f;
  const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(metres) / spacing_)));
  const glm::vec2 start = axle_;
  for (int i = 1; i <= steps; ++i) {
    axle_ = start + sign * metres * (static_cast<float>(i) / steps) * HeadingOf(yaw_);
    Add(axle_, yaw_);
  }
  return *this;
}

DriveRouteBuilder& DriveRouteBuilder::Arc(float radius, float degrees) {
  if (route_.legs.empty()) Leg(false);
  const float sign = route_.legs.back().reverse ? -1.0f : 1.0f;
  const float length = radius * std::fabs(degrees) * kDegToRad;
  const int steps = std::max(1, static_cast<int>(std::ceil(length / spacing_)));
  // The turn's centre lies to the side the yaw turns towards (left of the heading for a
  // positive turn driving forwards, or backing with the nose swinging right).
  const glm::vec2 h = HeadingOf(yaw_);
  const glm::vec2 left(h.y, -h.x);
  const float side = (degrees > 0.0f ? 1.0f : -1.0f) * sign;
  const glm::vec2 centre = axle_ + side * radius * left;
  const glm::vec2 arm = axle_ - centre;
  const float startYaw = yaw_;
  for (int i = 1; i <= steps; ++i) {
    const float turned = degrees * (static_cast<float>(i) / steps);
    // The rear axle swings about the centre by the car's change of yaw; yaw grows
    // anticlockwise seen from above, which on the x-z ground is a clockwise rotation of (x, z).
    const float a = -turned * kDegToRad;
    const glm::vec2 r(arm.x * std::cos(a) - arm.y * std::sin(a), arm.x * std::sin(a) + arm.y * std::cos(a));
    axle_ = centre + r;
    yaw_ = startYaw + turned;
    Add(axle_, yaw_);
  }
  return *this;
}

}  // namespace engine
