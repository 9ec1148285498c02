/*
 * Moves each vehicle's rectangular footprint along the course's reference route and collects, as
 * text, whatever keeps the course from being driven as laid out. Each vehicle gets its own
 * rear-axle curve, cut into short chunks that carry just the shapes near them, so exact distances
 * are measured only against those. Solid obstacles are swept for clearance, while a lowered gate
 * arm becomes stretches of route compared with the time the arm stays up. The closest approach to
 * each obstacle is kept across vehicles and reported after the vehicle loop. Positions called s
 * run along the whole route and u along one piece; startS joins the two.
 */
#include "content/levels/CourseValidator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <set>

#include "content/levels/CourseError.h"
#include "content/levels/CourseLoader.h"
#include "content/levels/ObstacleGeometry.h"
#include "content/levels/PlanGeometry.h"
#include "content/levels/RouteCurve.h"

namespace content {

namespace {

constexpr double kPoseTolerance = 1e-3;
constexpr double kYawTolerance = 0.01;
constexpr double kChunk = 4.0;  // metres of route per broad-phase query
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kCorridorCap = 3.0;

// Output longer than the buffer is cut off by snprintf, not written past its end.
std::string Fixed(double v, int decimals = 2) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
  return buffer;
}

std::string Describe(const Course& c, int index) {
  const Obstacle& o = c.obstacles[index];
  return "obstacles[" + std::to_string(index) + "] (" + ObstacleTypeName(o.type) + " at " + Fixed(o.x) + ", " +
         Fixed(o.z) + ")";
}

// Expects the pose of the body's centre. Points on the route curve are rear-axle points and must
// go through CentreAt first.
Obb2 Footprint(const VehicleDimensions& v, const Pose& centre) {
  return MakeObb({centre.x, centre.z}, centre.yaw, v.width, v.length);
}

// How far any corner of the body is from the middle of the rear axle.
double Reach(const VehicleDimensions& v) { return std::hypot(v.RearAxleOffset() + v.length * 0.5, v.width * 0.5); }

// The yaw difference is wrapped before it is compared, so 359.995 and 0 degrees count as the same
// heading.
bool SamePose(const Pose& a, const Pose& b) {
  return std::abs(a.x - b.x) <= kPoseTolerance && std::abs(a.z - b.z) <= kPoseTolerance &&
         std::abs(WrapDegrees(a.yaw - b.yaw)) <= kYawTolerance;
}

Pose CentreAt(const RoutePiece& p, double u, double rearAxleOffset) {
  double yaw = 0.0;
  const Vec2 rear = PiecePoint(p, u, &yaw);
  const Vec2 c = rear + Forward(yaw) * rearAxleOffset;
  return {c.x, c.z, yaw};
}

// A plan shape tagged with the index of its obstacle. One obstacle can give several shapes, and
// the index lets their results be merged and described as one.
struct Shape {
  int obstacle = 0;
  PlanShape plan;
};

// A stretch of one piece and the shapes that could come near the body along it.
struct Chunk {
  const RoutePiece* piece = nullptr;
  double u0 = 0.0;
  double u1 = 0.0;
  // Points into the vector given to Chunks, as piece points into the curve. Both must outlive the
  // chunk and stay unmodified while it is used.
  std::vector<const Shape*> near;
};

// Cuts each piece into equal parts of at most kChunk metres: a 10 m piece gives ceil(10 / 4) = 3
// chunks of 3.33 m. Neighbours share the same boundary value, so no stretch is left out.
std::vector<Chunk> Chunks(const RouteCurve& curve, const std::vector<Shape>& shapes, double reach, double margin) {
  std::vector<Chunk> out;
  for (const RoutePiece& p : curve.Pieces()) {
    // At least one chunk, so that a piece of zero length is still sampled once.
    const int n = std::max(1, static_cast<int>(std::ceil(p.length / kChunk)));
    for (int i = 0; i < n; ++i) {
      Chunk c;
      c.piece = &p;
      c.u0 = p.length * i / n;
      c.u1 = p.length * (i + 1) / n;
      // Any point of a curve of length l lies within l/2 of its middle point.
      const Vec2 mid = PiecePoint(p, (c.u0 + c.u1) * 0.5);
      const double half = (c.u1 - c.u0) * 0.5;
      for (const Shape& s : shapes) {
        // The left side is a lower bound on the gap anywhere in the chunk, so a dropped shape
        // cannot come within the margin. With a centre 12 m away, radius 1, half 2 and reach 4 the
        // bound is 5 m, and a margin of 1.25 drops the shape; at 8 m the bound is 1 and it is
        // kept.
        if (Length(Centre(s.plan) - mid) - BoundingRadius(s.plan) - half - reach < margin) c.near.push_back(&s);
      }
      out.push_back(std::move(c));
    }
  }
  return out;
}

// The closest approach to one obstacle, with its place and vehicle. The infinite start lets the
// first reading replace it.
struct Worst {
  double distance = kInf;
  double s = 0.0;
  std::string vehicle;
};

}  // namespace

CourseRules CourseRules::For(CourseCategory category) {
  CourseRules rules;
  rules.clearance = category == CourseCategory::Beginner ? 0.5 : 0.25;
  return rules;
}

std::string CourseReport::Text() const {
  if (problems.empty()) return "ok";
  std::string out;
  for (const auto& p : problems) out += (out.empty() ? "" : "\n") + p;
  return out;
}

CourseValidator::CourseValidator(std::vector<VehicleDimensions> vehicles) : vehicles_(std::move(vehicles)) {
  // Largest() and the vehicle order below index the list without checking, so an empty one is
  // refused here.
  if (vehicles_.empty()) throw CourseError("CourseValidator: no vehicles to check the courses with");
  // Size is compared by footprint area, and the strict comparison keeps the first of equals.
  for (size_t i = 1; i < vehicles_.size(); ++i) {
    if (vehicles_[i].width * vehicles_[i].length > vehicles_[largest_].width * vehicles_[largest_].length) largest_ = i;
  }
}

CourseReport CourseValidator::ValidateFile(const std::filesystem::path& file) const {
  try {
    return Validate(LoadCourse(file));
  } catch (const CourseError& e) {
    CourseReport report;
    report.source = file.filename().string();
    // Added without a prefix because loader messages already begin with the file name.
    report.problems.push_back(e.what());
    return report;
  }
}

CourseReport CourseValidator::Validate(const Course& course) const {
  return Validate(course, CourseRules::For(course.category));
}

CourseReport CourseValidator::Validate(const Course& course, const CourseRules& rules) const {
  CourseReport report;
  report.source = course.source;
  // Holds the lines already reported. Two shapes of one obstacle at the same printed distance, for
  // example, produce identical text, which is listed once.
  std::set<std::string> seen;
  auto problem = [&](const std::string& text) {
    const std::string line = course.source + ": " + text;
    if (seen.insert(line).second) report.problems.push_back(line);
  };
  const CourseRoute& route = course.route;
  report.metrics.legs = static_cast<int>(route.legs.size());
  report.metrics.obstacles = static_cast<int>(course.obstacles.size());
  if (route.legs.empty() || route.legs.front().poses.empty()) {
    problem("route: has no poses");
    return report;
  }

  // The route's own shape: it starts where the car stands and each leg picks up where the
  // last one stopped, in the other gear.
  if (!SamePose(course.start, route.legs.front().poses.front())) {
    problem("route.legs[0].poses[0]: is not the start pose");
  }
  for (size_t k = 1; k < route.legs.size(); ++k) {
    const std::string leg = "route.legs[" + std::to_string(k) + "]";
    if (route.legs[k].direction == route.legs[k - 1].direction) {
      problem(leg + ": drives in the same direction as the leg before it; join them into one leg");
    }
    if (route.legs[k].poses.empty() || !SamePose(route.legs[k].poses.front(), route.legs[k - 1].poses.back())) {
      problem(leg + ".poses[0]: does not continue from the last pose of the leg before it");
    }
  }

  // Collider shapes count at all times. Arms are kept apart because the route may pass under them
  // while they are up.
  std::vector<Shape> fixed;
  std::vector<Shape> arms;
  for (int i = 0; i < static_cast<int>(course.obstacles.size()); ++i) {
    const Obstacle& o = course.obstacles[i];
    for (const PlanShape& shape : ColliderPlanShapes(o)) fixed.push_back({i, shape});
    if (o.type == ObstacleType::BarrierGate) {
      PlanShape arm;
      arm.box = GateArmDownShape(o);
      arms.push_back({i, arm});
    }
  }

  const double required = rules.clearance;
  const double tolerance = rules.sampleTolerance;
  const Pose& end = route.legs.back().poses.back();
  const ParkingArea& bay = course.parking;
  const PassingCube& cube = course.passingCube;
  const Obb2 bayBox = MakeObb({bay.x, bay.z}, bay.yaw, bay.width, bay.length);
  const Obb2 cubeBox = MakeObb({cube.x, cube.z}, cube.yaw, cube.size.x, cube.size.z);

  // The largest vehicle first, so a problem is reported with the vehicle most likely to cause it.
  std::vector<size_t> order{largest_};
  // With five vehicles and largest_ = 3 the order is 3, 0, 1, 2, 4. Metrics are stored by vi, not
  // by place in this order.
  for (size_t i = 0; i < vehicles_.size(); ++i) {
    if (i != largest_) order.push_back(i);
  }

  std::map<int, Worst> worstFixed;
  double minClearance = kInf;
  report.metrics.vehicleClearance.assign(vehicles_.size(), kInf);
  for (size_t vi : order) {
    const VehicleDimensions& v = vehicles_[vi];
    const std::string who = "the " + v.name;

    // Standing at the start: nothing may be near, not even a lowered arm.
    const Obb2 startBox = Footprint(v, course.start);
    for (const auto* list : {&fixed, &arms}) {
      for (const Shape& s : *list) {
        const double d = SignedDistance(startBox, s.plan);
        // A single exact pose needs no sampling allowance, so the plain clearance is compared.
        if (d < required) {
          problem("start: " + who + " standing at the start is " + Fixed(d) + " m from " +
                  Describe(course, s.obstacle) + " (needs " + Fixed(required) + " m)");
        }
      }
    }

    RouteCurve curve;
    try {
      curve = RouteCurve::Build(route, v.RearAxleOffset(), course.source);
    } catch (const CourseError& e) {
      const std::string what = e.what();
      // Build's message is taken to start with the source name and ": ", which problem() adds
      // again, hence the cut: 13 + 2 characters for "level_07.json". The min keeps substr from
      // throwing on a shorter message.
      problem(what.substr(std::min(what.size(), course.source.size() + 2)));
      // Without a curve the rest of this vehicle's checks are skipped, and its clearance metric
      // stays infinite.
      continue;
    }
    if (vi == largest_) report.metrics.routeLength = curve.Length();

    for (const RoutePiece& p : curve.Pieces()) {
      // A straight has zero curvature and is skipped before the division. The 1e-6 keeps rounding
      // from refusing an arc at exactly the minimum radius; a curvature of 0.16 gives 6.25 m and
      // is reported.
      if (p.curvature != 0.0 && 1.0 / std::abs(p.curvature) < rules.minTurnRadius - 1e-6) {
        problem("route.legs[" + std::to_string(p.leg) + "].poses[" + std::to_string(p.pose) + "]: " + who +
                " would turn on a radius of " + Fixed(1.0 / std::abs(p.curvature)) + " m, tighter than " +
                Fixed(rules.minTurnRadius) + " m");
      }
    }

    // No straight is needed either side of a gear change: the car stands while the wheel
    // turns to what the next leg needs, so a leg may begin and end on a full-lock arc.

    // The sweep past the fixed obstacles.
    const double reach = Reach(v);
    // Limits the area problem to the first place where this vehicle leaves.
    bool leftArea = false;
    for (const Chunk& c : Chunks(curve, fixed, reach, required + 1.0)) {
      const RoutePiece& p = *c.piece;
      // Upper bound on how far a corner moves per metre of rear-axle travel: the travel itself
      // plus the turning about the axle. With a reach of 4 m on an 8 m radius it is 1.5, so a 0.02
      // m tolerance allows steps of 0.0133 m.
      const double rate = 1.0 + reach * std::abs(p.curvature);
      // Near the edge of the area the steps stay short, so no corner slips out between samples.
      const Vec2 mid = PiecePoint(p, (c.u0 + c.u1) * 0.5);
      const bool nearEdge =
          std::max(std::abs(mid.x), std::abs(mid.z)) + (c.u1 - c.u0) * 0.5 + reach > kCourseAreaHalfSize;
      const double maxStep = nearEdge ? tolerance / rate : kInf;
      double u = c.u0;
      // The exit test comes after the measurement, so the chunk's end point is sampled too.
      while (true) {
        const Obb2 body = Footprint(v, CentreAt(p, u, v.RearAxleOffset()));
        if (!leftArea) {
          for (Vec2 corner : Corners(body)) {
            if (std::abs(corner.x) > kCourseAreaHalfSize || std::abs(corner.z) > kCourseAreaHalfSize) {
              leftArea = true;
              problem("route: " + who + " leaves the course area (" + Fixed(kCourseAreaHalfSize, 0) +
                      " m either side of the origin) at s = " + Fixed(p.startS + u, 1) + " m");
              break;
            }
          }
        }
        double d = kInf;
        for (const Shape* s : c.near) {
          const double ds = SignedDistance(body, s->plan);
          d = std::min(d, ds);
          // Close in, corners move up to one tolerance between samples, so a point between two
          // samples is within half a tolerance of one of them. Asking 0.26 m at the samples for a
          // 0.25 m clearance covers that half.
          if (ds < required + tolerance * 0.5) {
            Worst& w = worstFixed[s->obstacle];
            // Vehicles run largest first and the comparison is strict, so a tie stays with the
            // earlier vehicle.
            if (ds < w.distance) w = {ds, p.startS + u, v.name};
          }
        }
        minClearance = std::min(minClearance, d);
        report.metrics.vehicleClearance[vi] = std::min(report.metrics.vehicleClearance[vi], d);
        if (u >= c.u1) break;
        // The body may use up its spare gap in one step: 1.25 m away with 0.25 m required allows 1
        // m of corner movement. The lower limit keeps the sweep advancing when the body is too
        // close or overlapping. With no shape near, the step is infinite and the min below stops
        // at the chunk's end.
        const double step = d == kInf ? kInf : std::max(tolerance, d - required) / rate;
        u = std::min({c.u1, u + step, u + maxStep});
      }
    }

    // Gate arms: find where the body comes within the clearance of a lowered arm.
    for (const Shape& arm : arms) {
      const Obstacle& gate = course.obstacles[arm.obstacle];
      // Only this arm is passed in, so an empty near list means the body stays clear of it for the
      // whole chunk.
      const std::vector<Shape> one{arm};
      std::vector<std::pair<double, double>> spans;
      bool inside = false;
      double lastS = 0.0;
      double spanStart = 0.0;
      for (const Chunk& c : Chunks(curve, one, reach, required + 1.0)) {
        const RoutePiece& p = *c.piece;
        if (c.near.empty()) {
          if (inside) spans.push_back({spanStart, p.startS + c.u0});
          inside = false;
          // Keeps the last clear position current across skipped chunks, so a span opening in the
          // next one starts from there.
          lastS = p.startS + c.u1;
          continue;
        }
        const double step = 0.05 / (1.0 + reach * std::abs(p.curvature));
        for (double u = c.u0;; u = std::min(c.u1, u + step)) {
          const double s = p.startS + u;
          const bool in = SignedDistance(Footprint(v, CentreAt(p, u, v.RearAxleOffset())), arm.plan) < required;
          // Spans are widened to the clear samples on both sides. If 10.00 is clear, 10.05 to
          // 16.00 are under the arm and 16.05 is clear, the span is 10.00 to 16.05.
          if (in && !inside) spanStart = lastS;
          if (!in && inside) spans.push_back({spanStart, s});
          inside = in;
          lastS = s;
          if (u >= c.u1) break;
        }
      }
      // A span still open here ends at the route's end, which the next loop reports as stopping
      // under the arm.
      if (inside) spans.push_back({spanStart, curve.Length()});
      for (const auto& [s0, s1] : spans) {
        const std::string where = Describe(course, arm.obstacle) + ": " + who;
        if (s0 <= 1e-9 || s1 >= curve.Length() - 1e-9) {
          problem(where + " would have to start or stop under the lowered arm");
          continue;
        }
        bool gearChange = false;
        // The last leg's end is left out because it is the end of the route, not a gear change.
        for (int k = 0; k + 1 < curve.LegCount(); ++k) {
          gearChange = gearChange || (curve.LegEnd(k) > s0 && curve.LegEnd(k) < s1);
        }
        if (gearChange) {
          problem(where + " would change gear under the arm");
          continue;
        }
        // The 6.05 m span above takes 3.025 s at 2 m/s, so with 0.5 s to spare the arm must stay
        // up for at least 3.525 s.
        const double seconds = (s1 - s0) / rules.gateCrawlSpeed;
        if (seconds > gate.timing.up - rules.gateMarginSeconds) {
          problem(where + " needs " + Fixed(seconds, 1) + " s under the arm at " + Fixed(rules.gateCrawlSpeed, 1) +
                  " m/s but it stays up only " + Fixed(gate.timing.up, 1) + " s (with " +
                  Fixed(rules.gateMarginSeconds, 1) + " s to spare)");
          continue;
        }
        // Reached only by spans that passed the three tests above, so refused crossings do not
        // count in gatesCrossed either.
        report.crossings.push_back({arm.obstacle, v.number, s0, s1, seconds});
      }
    }

    // The end: the body stands inside the bay and covers the passing cube.
    const Obb2 endBox = Footprint(v, end);
    if (!Contains(endBox, cubeBox)) {
      problem("passingCube: " + who + " at the end of the route does not cover the passing cube");
    }
    if (!Contains(bayBox, endBox, 1e-3)) {
      problem("parking: " + who + " at the end of the route does not stand inside the parking area");
    }
  }

  // The map is sorted by index, so problems follow the order of the obstacles. Entries include the
  // half tolerance, so a line can show 0.26 m where 0.25 m is needed.
  for (const auto& [index, w] : worstFixed) {
    const std::string where = w.distance < 0.0 ? "hits " : "passes " + Fixed(w.distance) + " m from ";
    problem("route: the " + w.vehicle + " " + where + Describe(course, index) + " at s = " + Fixed(w.s, 1) +
            " m (needs " + Fixed(required) + " m)");
  }

  if (!Contains(cubeBox, Vec2{end.x, end.z})) problem("route: ends with the car's centre off the passing cube");
  if (!Contains(bayBox, cubeBox)) problem("passingCube: does not lie inside the parking area");
  // y is the cube's middle: at y = 0.1 with a height of 0.2 the top is at 0.2 m, which is refused.
  if (cube.y - cube.size.y * 0.5 < -1e-6 || cube.y + cube.size.y * 0.5 < 0.3) {
    problem("passingCube.y: the cube must stand on the ground and reach 0.3 m up, where the bodies are");
  }
  if (!Contains(bayBox, Vec2{bay.beforeMarker.x, bay.beforeMarker.z})) {
    problem("parking.markers.before: lies outside the parking area");
  }
  if (!Contains(bayBox, Vec2{bay.afterMarker.x, bay.afterMarker.z})) {
    problem("parking.markers.after: lies outside the parking area");
  }

  int crossed = 0;
  std::set<int> crossedGates;
  // The list has an entry for each vehicle and span, so gates are counted by distinct obstacle
  // index.
  for (const GateCrossing& g : report.crossings) {
    if (crossedGates.insert(g.obstacle).second) ++crossed;
  }
  report.metrics.gatesCrossed = crossed;
  report.metrics.minClearance = minClearance;

  // How roomy the course feels: the mean gap around the largest vehicle along its route.
  try {
    const VehicleDimensions& v = vehicles_[largest_];
    const RouteCurve curve = RouteCurve::Build(route, v.RearAxleOffset(), course.source);
    // Arms are included as if lowered, so passing under a gate narrows the mean.
    std::vector<Shape> all = fixed;
    all.insert(all.end(), arms.begin(), arms.end());
    double sum = 0.0;
    int count = 0;
    // The bounding radius does not depend on the pose, so one value serves all samples.
    const double radius = BoundingRadius(MakeObb({}, 0.0, v.width, v.length));
    for (double s = 0.0; s <= curve.Length(); s += 0.25) {
      const RouteSample at = curve.At(s);
      const Obb2 body = Footprint(v, at.centre);
      // Starting at the cap makes anything farther away count as 3 m, so open ground cannot
      // dominate the mean.
      double d = kCorridorCap;
      for (const Shape& sh : all) {
        // Skips the exact distance when even the lower bound exceeds the best gap so far: centres
        // 9 m apart with radii 2 and 2.5 leave at least 4.5 m, which cannot improve on 1.5.
        if (Length(Centre(sh.plan) - body.centre) - BoundingRadius(sh.plan) - radius > d) continue;
        d = std::min(d, SignedDistance(body, sh.plan));
      }
      // An overlap counts as no gap, so it cannot cancel out room elsewhere.
      sum += std::max(0.0, d);
      ++count;
    }
    report.metrics.meanCorridor = count ? sum / count : 0.0;
  } catch (const CourseError&) {
    // Already reported above.
  }
  return report;
}

}  // namespace content
