/*
 * Turns a route's poses into a list of straights and arcs driven by the rear axle, then answers
 * questions about that list by distance s. Build works through neighbouring poses, throws
 * CourseError on a pair it cannot join, and gives each piece its startS from a running sum, so the
 * pieces stay ordered by s. At searches that order and ClosestS scans it; both use PiecePoint to
 * turn a distance along a piece into a position.
 */
#include "content/levels/RouteCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "content/levels/CourseError.h"

namespace content {

namespace {

constexpr double kStraightYaw = 1e-4;       // degrees: below this two yaws count as equal
constexpr double kLateralTolerance = 1e-3;  // metres a straight may step sideways (rounding)
constexpr double kMaxTurn = 170.0;          // degrees between two poses

double Sign(RouteDirection d) { return d == RouteDirection::Forward ? 1.0 : -1.0; }

std::string PoseName(int leg, size_t pose) {
  return "route.legs[" + std::to_string(leg) + "].poses[" + std::to_string(pose) + "]";
}

}  // namespace

Vec2 PiecePoint(const RoutePiece& p, double u, double* yawDegrees) {
  const double dir = Sign(p.direction);
  const double a0 = Radians(p.startYaw);
  // Build writes a literal 0.0 for straights, so the exact comparison works; the arc formula would
  // divide by it.
  if (p.curvature == 0.0) {
    if (yawDegrees) *yawDegrees = p.startYaw;
    return p.start + Forward(p.startYaw) * (dir * u);
  }
  // Yaw changes with distance alone; the gear only flips the displacement. Driving forward from
  // yaw 0 with curvature 0.1 for 15.708 m ends at yaw 90, moved by (-10, -10).
  const double a = a0 + p.curvature * u;
  if (yawDegrees) *yawDegrees = Degrees(a);
  // Integral of dir * Forward(yaw) while yaw turns at a constant rate.
  const double k = p.curvature;
  return p.start + Vec2{(std::cos(a) - std::cos(a0)) / k, (std::sin(a0) - std::sin(a)) / k} * dir;
}

RouteCurve RouteCurve::Build(const CourseRoute& route, double rearAxleOffset, const std::string& source) {
  RouteCurve curve;
  curve.rearAxleOffset_ = rearAxleOffset;
  double s = 0.0;
  // Pieces of practically no length are dropped here, so all three parts of a turn can be added
  // without checks; s moves on only for a piece that is kept.
  auto add = [&](RoutePiece piece) {
    if (piece.length <= 1e-9) return;
    piece.startS = s;
    s += piece.length;
    curve.pieces_.push_back(piece);
  };
  for (int leg = 0; leg < static_cast<int>(route.legs.size()); ++leg) {
    const RouteLeg& l = route.legs[leg];
    const double dir = Sign(l.direction);
    for (size_t i = 0; i + 1 < l.poses.size(); ++i) {
      const Pose& pa = l.poses[i];
      const Pose& pb = l.poses[i + 1];
      const auto fail = [&](const std::string& why) {
        throw CourseError(source + ": " + PoseName(leg, i + 1) + ": " + why);
      };
      const Vec2 a = Vec2{pa.x, pa.z} - Forward(pa.yaw) * rearAxleOffset;
      const Vec2 b = Vec2{pb.x, pb.z} - Forward(pb.yaw) * rearAxleOffset;
      const Vec2 ta = Forward(pa.yaw) * dir;
      const Vec2 tb = Forward(pb.yaw) * dir;
      const double turn = WrapDegrees(pb.yaw - pa.yaw);
      const Vec2 d = b - a;
      if (std::abs(turn) < kStraightYaw) {
        const double along = Dot(d, ta);
        if (std::abs(Cross(ta, d)) > kLateralTolerance) fail("same yaw as the pose before it but not in line with it");
        if (along <= 1e-6)
          fail("lies behind the pose before it for a " + std::string(DirectionName(l.direction)) + " leg");
        add({leg, static_cast<int>(i + 1), l.direction, a, pa.yaw, 0.0, along, 0.0});
        continue;
      }
      if (std::abs(turn) > kMaxTurn) fail("turns more than 170 degrees from the pose before it");
      // The corner where the two heading lines meet: a + ta * da = b - tb * db.
      const double det = Cross(ta, tb);
      // Since d = ta * da + tb * db, a cross product with one heading removes its term. The turn
      // lies between 0.0001 and 170 degrees here, so det is not zero.
      const double da = Cross(d, tb) / det;
      const double db = Cross(ta, d) / det;
      if (da < -1e-6 || db < -1e-6)
        fail("cannot be reached from the pose before it by one turn (the corner lies behind)");
      // The shorter side limits the arc. A 90 degree turn with da = 8 and db = 5 gives tangent 5
      // and radius 5: a 3 m straight, a 7.854 m arc, and a last straight of 0 m that is dropped.
      const double tangent = std::max(0.0, std::min(da, db));
      const double radius = tangent / std::tan(Radians(std::abs(turn)) * 0.5);
      if (radius < 1e-3) fail("needs a turn on the spot");
      const double sweep = Radians(std::abs(turn));
      const double k = (turn > 0.0 ? 1.0 : -1.0) / radius;
      add({leg, static_cast<int>(i + 1), l.direction, a, pa.yaw, 0.0, da - tangent, 0.0});
      const Vec2 arcStart = a + ta * (da - tangent);
      add({leg, static_cast<int>(i + 1), l.direction, arcStart, pa.yaw, k, radius * sweep, 0.0});
      const Vec2 arcEnd = a + ta * da + tb * tangent;
      add({leg, static_cast<int>(i + 1), l.direction, arcEnd, pb.yaw, 0.0, db - tangent, 0.0});
    }
    // A leg with fewer than two poses adds no piece but still gets an end, so indices into
    // legEnds_ match the route's legs.
    curve.legEnds_.push_back(s);
  }
  curve.length_ = s;
  return curve;
}

RouteSample RouteCurve::At(double s) const {
  RouteSample out;
  if (pieces_.empty()) return out;
  s = std::clamp(s, 0.0, length_);
  // The last piece starting at or before s; at a gear change that is the later leg's first piece.
  auto it = std::upper_bound(pieces_.begin(), pieces_.end(), s,
                             [](double value, const RoutePiece& p) { return value < p.startS; });
  const RoutePiece& p = it == pieces_.begin() ? pieces_.front() : *(it - 1);
  const double u = std::clamp(s - p.startS, 0.0, p.length);
  double yaw = 0.0;
  out.s = s;
  out.leg = p.leg;
  out.direction = p.direction;
  out.rearAxle = PiecePoint(p, u, &yaw);
  out.curvature = p.curvature;
  const Vec2 centre = out.rearAxle + Forward(yaw) * rearAxleOffset_;
  out.centre = {centre.x, centre.z, yaw};
  return out;
}

double RouteCurve::ClosestS(Vec2 point, double fromS, double toS) const {
  double bestS = std::clamp(fromS, 0.0, length_);
  double best = std::numeric_limits<double>::infinity();
  for (const RoutePiece& p : pieces_) {
    const double lo = std::max(fromS, p.startS) - p.startS;
    const double hi = std::min(toS, p.startS + p.length) - p.startS;
    if (hi < lo) continue;
    double u = lo;
    if (p.curvature == 0.0) {
      u = std::clamp(Dot(point - p.start, Forward(p.startYaw) * Sign(p.direction)), lo, hi);
    } else {
      // Angle of the point around the arc's centre, measured along the direction of travel.
      const double r = 1.0 / std::abs(p.curvature);
      const Vec2 toCentre = Forward(p.startYaw + (p.curvature > 0.0 ? 90.0 : -90.0)) * Sign(p.direction);
      const Vec2 centre = p.start + toCentre * r;
      const Vec2 from = p.start - centre;
      const Vec2 to = point - centre;
      double angle = std::atan2(Cross(from, to), Dot(from, to));
      // A point at most a millimetre along the arc shows which way round the centre the car goes,
      // which covers both turn directions and both gears.
      const double travelSign = Cross(from, PiecePoint(p, std::min(p.length, 1e-3)) - centre) >= 0.0 ? 1.0 : -1.0;
      angle *= travelSign;
      // A point just before the arc's start wraps to almost a full turn and would clamp to the far
      // end, which is why lo is tried as well.
      if (angle < 0.0) angle += 2.0 * std::numbers::pi;
      const double candidate = angle * r;
      // Beyond the arc's end: whichever end is nearer.
      const double ends[] = {lo, hi, std::clamp(candidate, lo, hi)};
      double local = std::numeric_limits<double>::infinity();
      for (double e : ends) {
        const double dist = content::Length(PiecePoint(p, e) - point);
        if (dist < local) {
          local = dist;
          u = e;
        }
      }
    }
    const double dist = content::Length(PiecePoint(p, u) - point);
    // The comparison is strict, so on a tie between pieces the earlier one wins.
    if (dist < best) {
      best = dist;
      bestS = p.startS + u;
    }
  }
  return bestS;
}

}  // namespace content
