#pragma once
// Shapes on the ground plane (x, z) and the distances between them, for the course checks.
//
// - Yaw is in degrees; yaw 0 faces -Z. Forward(yaw) = (-sin yaw, -cos yaw), Right(yaw) =
//   (cos yaw, -sin yaw): an object's own x axis is Right, its own -z axis is Forward.
// - Distances are signed: positive is the gap between two shapes, negative means they overlap
//   (the value is then minus the depth of the overlap along the best separating axis).
#include <array>

namespace content {

struct Vec2 {
  double x = 0.0;
  double z = 0.0;
};

inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.z + b.z}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.z - b.z}; }
inline Vec2 operator*(Vec2 a, double s) { return {a.x * s, a.z * s}; }
inline Vec2 operator*(double s, Vec2 a) { return {a.x * s, a.z * s}; }
inline double Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.z * b.z; }
inline double Cross(Vec2 a, Vec2 b) { return a.x * b.z - a.z * b.x; }
double Length(Vec2 v);

double Radians(double degrees);
double Degrees(double radians);
// The same angle in (-180, 180].
double WrapDegrees(double degrees);
Vec2 Forward(double yawDegrees);
Vec2 Right(double yawDegrees);

struct Circle2 {
  Vec2 centre;
  double radius = 0.0;
};

// An oriented rectangle: `halfRight` along Right(yaw), `halfForward` along Forward(yaw).
struct Obb2 {
  Vec2 centre;
  Vec2 right{1.0, 0.0};
  Vec2 forward{0.0, -1.0};
  double halfRight = 0.0;
  double halfForward = 0.0;
};

// `width` is the full extent along Right(yaw), `length` along Forward(yaw).
Obb2 MakeObb(Vec2 centre, double yawDegrees, double width, double length);
std::array<Vec2, 4> Corners(const Obb2& box);
double BoundingRadius(const Obb2& box);

// Separating-axis test on the four edge normals of the two boxes.
bool Overlaps(const Obb2& a, const Obb2& b);
double SignedDistance(const Obb2& a, const Obb2& b);
double SignedDistance(const Obb2& box, const Circle2& circle);
double SignedDistance(const Obb2& box, Vec2 point);
bool Contains(const Obb2& outer, Vec2 point, double tolerance = 1e-6);
bool Contains(const Obb2& outer, const Obb2& inner, double tolerance = 1e-6);

// An obstacle's outline on the ground: a circle or a box.
struct PlanShape {
  bool isCircle = false;
  Circle2 circle;
  Obb2 box;
};

Vec2 Centre(const PlanShape& shape);
double BoundingRadius(const PlanShape& shape);
double SignedDistance(const Obb2& box, const PlanShape& shape);

}  // namespace content
