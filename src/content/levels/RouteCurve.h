#pragma once
// The curve a car drives along a course's reference route.
//
// - The route's poses are where the car's centre stands, facing its yaw. Between two poses of a
//   leg the middle of the REAR AXLE drives the way a steering car does: straight, then one
//   circular arc, then straight, with the arc as wide as the two poses allow (a fillet of the
//   corner where their heading lines meet). Two poses with the same yaw must lie on one line.
// - The rear axle, not the centre, follows the arcs because that is the point of a car whose
//   path is tangent to its heading; the centre sits `rearAxleOffset` ahead of it. The curve
//   therefore depends slightly on the vehicle, and is built per vehicle.
// - s is the distance the rear axle has travelled from the route's start, summed over all
//   legs; the direction tells whether the car drives forward or backs up at that point.
// - Poses that cannot be joined that way (a corner behind the car, more than a 170 degree turn
//   between two poses, a sideways step on a straight) throw CourseError naming the pose.
#include <string>
#include <vector>

#include "content/levels/CourseData.h"
#include "content/levels/PlanGeometry.h"

namespace content {

// One straight (curvature 0) or arc of the rear axle's path.
struct RoutePiece {
  int leg = 0;
  int pose = 0;  // index, within the leg, of the pose this piece leads to
  RouteDirection direction = RouteDirection::Forward;
  Vec2 start;              // rear axle at the piece's start
  double startYaw = 0.0;   // degrees
  double curvature = 0.0;  // change of yaw per metre travelled, radians/m; + turns the yaw up
  double length = 0.0;
  double startS = 0.0;
};

struct RouteSample {
  double s = 0.0;
  int leg = 0;
  RouteDirection direction = RouteDirection::Forward;
  Pose centre;  // where the body's centre is, yaw in degrees
  Vec2 rearAxle;
  double curvature = 0.0;  // of the rear axle's path, radians/m, signed as in RoutePiece
};

class RouteCurve {
 public:
  // `source` names the file in messages.
  static RouteCurve Build(const CourseRoute& route, double rearAxleOffset, const std::string& source = "route");

  double Length() const { return length_; }
  double RearAxleOffset() const { return rearAxleOffset_; }
  const std::vector<RoutePiece>& Pieces() const { return pieces_; }
  int LegCount() const { return static_cast<int>(legEnds_.size()); }
  // Where leg `leg` starts and ends, in s.
  double LegStart(int leg) const { return leg == 0 ? 0.0 : legEnds_[leg - 1]; }
  double LegEnd(int leg) const { return legEnds_[leg]; }

  // The car at distance s (clamped to [0, Length()]). At a gear change the later leg wins.
  RouteSample At(double s) const;
  // The s in [fromS, toS] whose rear-axle point is nearest to `rearAxle` (for path followers
  // that look for themselves on the curve).
  double ClosestS(Vec2 rearAxle, double fromS, double toS) const;

 private:
  std::vector<RoutePiece> pieces_;
  std::vector<double> legEnds_;
  double length_ = 0.0;
  double rearAxleOffset_ = 0.0;
};

// The rear axle's position and yaw at distance u along one piece.
Vec2 PiecePoint(const RoutePiece& piece, double u, double* yawDegrees = nullptr);

}  // namespace content
