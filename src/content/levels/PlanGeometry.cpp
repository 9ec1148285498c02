/*
 * Builds boxes on the ground plane and measures signed distances from them to points, circles and
 * other boxes. MakeObb turns a yaw and full extents into two axes with half extents, and the
 * projections rely on those axes being perpendicular and of unit length. Box against box takes the
 * separating-axis result first and goes on to corner distances only when the boxes do not overlap.
 * Circles are reduced to the point case by taking off the radius.
 */
#include "content/levels/PlanGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace content {

double Length(Vec2 v) { return std::hypot(v.x, v.z); }
double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }
double Degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

double WrapDegrees(double degrees) {
  // fmod leaves a value strictly between -360 and 360, so one correction is enough: 270 becomes
  // -90, and -180 becomes 180.
  double d = std::fmod(degrees, 360.0);
  if (d <= -180.0) d += 360.0;
  if (d > 180.0) d -= 360.0;
  return d;
}

Vec2 Forward(double yawDegrees) {
  const double a = Radians(yawDegrees);
  return {-std::sin(a), -std::cos(a)};
}

Vec2 Right(double yawDegrees) {
  const double a = Radians(yawDegrees);
  return {std::cos(a), -std::sin(a)};
}

Obb2 MakeObb(Vec2 centre, double yawDegrees, double width, double length) {
  return {centre, Right(yawDegrees), Forward(yawDegrees), width * 0.5, length * 0.5};
}

std::array<Vec2, 4> Corners(const Obb2& b) {
  const Vec2 r = b.right * b.halfRight;
  const Vec2 f = b.forward * b.halfForward;
  return {b.centre + r + f, b.centre - r + f, b.centre - r - f, b.centre + r - f};
}

double BoundingRadius(const Obb2& b) { return std::hypot(b.halfRight, b.halfForward); }

namespace {

// Half the extent of a box projected on a unit axis.
double ProjectedRadius(const Obb2& b, Vec2 axis) {
  return b.halfRight * std::abs(Dot(b.right, axis)) + b.halfForward * std::abs(Dot(b.forward, axis));
}

// The largest separation along the four candidate axes; negative when no axis separates.
double SatSeparation(const Obb2& a, const Obb2& b) {
  const Vec2 d = b.centre - a.centre;
  double best = -std::numeric_limits<double>::infinity();
  for (Vec2 axis : {a.right, a.forward, b.right, b.forward}) {
    // Centres 1.5 apart along the axis, with half extents of 1 and 1, give -0.5.
    const double gap = std::abs(Dot(d, axis)) - ProjectedRadius(a, axis) - ProjectedRadius(b, axis);
    best = std::max(best, gap);
  }
  return best;
}

double PointSegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const double len2 = Dot(ab, ab);
  // A segment of no length counts as the point a, which avoids dividing by zero.
  const double t = len2 > 0.0 ? std::clamp(Dot(p - a, ab) / len2, 0.0, 1.0) : 0.0;
  return Length(p - (a + ab * t));
}

}  // namespace

bool Overlaps(const Obb2& a, const Obb2& b) { return SatSeparation(a, b) < 0.0; }

double SignedDistance(const Obb2& a, const Obb2& b) {
  const double separation = SatSeparation(a, b);
  // An axis gap can fall short of the true distance: aligned boxes 3 apart one way and 4 the other
  // show 4 but lie 5 apart, so only overlaps return early.
  if (separation < 0.0) return separation;
  // Separated convex polygons: the closest pair is a corner of one against an edge of the other.
  const auto ca = Corners(a);
  const auto cb = Corners(b);
  double best = std::numeric_limits<double>::infinity();
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      best = std::min(best, PointSegmentDistance(ca[i], cb[j], cb[(j + 1) % 4]));
      best = std::min(best, PointSegmentDistance(cb[i], ca[j], ca[(j + 1) % 4]));
    }
  }
  return best;
}

double SignedDistance(const Obb2& box, Vec2 point) {
  const Vec2 d = point - box.centre;
  const double u = std::abs(Dot(d, box.right)) - box.halfRight;
  const double v = std::abs(Dot(d, box.forward)) - box.halfForward;
  // Inside, the larger of the two negatives belongs to the nearest edge: -0.5 and -2 give -0.5.
  // Outside, only the positive overshoots count: 3 and 4 give 5.
  if (u <= 0.0 && v <= 0.0) return std::max(u, v);
  return std::hypot(std::max(u, 0.0), std::max(v, 0.0));
}

double SignedDistance(const Obb2& box, const Circle2& circle) {
  return SignedDistance(box, circle.centre) - circle.radius;
}

bool Contains(const Obb2& outer, Vec2 point, double tolerance) {
  const Vec2 d = point - outer.centre;
  return std::abs(Dot(d, outer.right)) <= outer.halfRight + tolerance &&
         std::abs(Dot(d, outer.forward)) <= outer.halfForward + tolerance;
}

bool Contains(const Obb2& outer, const Obb2& inner, double tolerance) {
  // A box is convex, so having all four corners inside is enough.
  for (Vec2 c : Corners(inner)) {
    if (!Contains(outer, c, tolerance)) return false;
  }
  return true;
}

Vec2 Centre(const PlanShape& s) { return s.isCircle ? s.circle.centre : s.box.centre; }
double BoundingRadius(const PlanShape& s) { return s.isCircle ? s.circle.radius : BoundingRadius(s.box); }

double SignedDistance(const Obb2& box, const PlanShape& s) {
  return s.isCircle ? SignedDistance(box, s.circle) : SignedDistance(box, s.box);
}

}  // namespace content
