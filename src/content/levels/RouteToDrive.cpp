/*
 * Cuts one vehicle's route curve into stages separated by waits before barrier gates, and decides
 * when the car may end such a wait. RouteToDrive filters and sorts the crossings, turns them into
 * waits, merges those too close together and samples the curve between neighbouring waits. A
 * wait's gates go to the stage that starts there, where MayGo compares GateWait's times for the
 * arm with SetOff's times for the car.
 */
#include "content/levels/RouteToDrive.h"

#include <algorithm>
#include <cmath>

#include "content/levels/RouteCurve.h"

namespace content {

namespace {

// A leg's own end: At() answers for the next leg exactly at a gear change.
constexpr double kShortOfLegEnd = 1e-4;
// A wait this close after a gear change moves back onto it: a leg's first few centimetres
// driven on their own would change gear twice for nothing.
constexpr double kSnapToGearChange = 0.5;

engine::DrivePose PoseAt(const RouteCurve& curve, double s) {
  const RouteSample at = curve.At(s);
  return {static_cast<float>(at.centre.x), static_cast<float>(at.centre.z), static_cast<float>(at.centre.yaw)};
}

engine::DriveRoute Sample(const Course& course, const RouteCurve& curve, double from, double to, double spacing) {
  engine::DriveRoute route;
  for (int leg = 0; leg < curve.LegCount(); ++leg) {
    const double legStart = curve.LegStart(leg), legEnd = curve.LegEnd(leg);
    const double lo = std::max(from, legStart), hi = std::min(to, legEnd);
    if (hi - lo < 1e-6) continue;
    engine::DriveLeg out;
    out.reverse = course.route.legs[static_cast<size_t>(leg)].direction == RouteDirection::Reverse;
    // Rounding up keeps poses at most `spacing` apart: 1.1 m at 0.2 gives 6 steps and 7 poses.
    const int steps = std::max(1, static_cast<int>(std::ceil((hi - lo) / spacing)));
    for (int i = 0; i <= steps; ++i) {
      double s = lo + (hi - lo) * i / steps;
      if (i == steps && hi >= legEnd) s = legEnd - kShortOfLegEnd;
      out.poses.push_back(PoseAt(curve, s));
    }
    route.legs.push_back(std::move(out));
  }
  return route;
}

// The strict comparison gives a gear change to the later leg, as At() does; an s at or past the
// end falls to the last leg.
int LegAt(const RouteCurve& curve, double s) {
  for (int leg = 0; leg < curve.LegCount(); ++leg)
    if (s < curve.LegEnd(leg)) return leg;
  return curve.LegCount() - 1;
}

}  // namespace

std::vector<GateCrossing> GateCrossingsFor(const Course& course, const std::vector<VehicleDimensions>& vehicles) {
  for (const Obstacle& o : course.obstacles)
    if (o.type == ObstacleType::BarrierGate) return CourseValidator(vehicles).Validate(course).crossings;
  return {};
}

// The clip begins with the rise. With period 10, move 2 and up 3, clip 1 gives 1, clip 4 gives 0
// and clip 6 gives 10 - 6 + 2 = 6. Without a period the huge result makes MayGo refuse.
double GateWait::UntilUp(double clipSeconds) const {
  if (timing.period <= 0.0) return 1e9;
  double u = std::fmod(clipSeconds, timing.period);
  if (u < 0.0) u += timing.period;
  if (u < timing.move) return timing.move - u;
  if (u < timing.move + timing.up) return 0.0;
  return timing.period - u + timing.move;
}

double GateWait::UntilFalling(double clipSeconds) const {
  if (timing.period <= 0.0) return 0.0;
  double u = std::fmod(clipSeconds, timing.period);
  if (u < 0.0) u += timing.period;
  // With the same numbers clip 1 gives 4, while clip 6, already falling, gives 10 - 6 + 5 = 9.
  if (u < timing.move + timing.up) return timing.move + timing.up - u;
  return timing.period - u + timing.move + timing.up;
}

double SetOff::Seconds(double metres) const {
  if (metres <= 0.0) return 0.0;
  // Reaching 3 m/s at 3 m/s^2 takes 1.5 m and 1 s, so 3 m take 1 + 1.5 / 3 = 1.5 s.
  const double rampLength = speed * speed / (2.0 * acceleration);
  if (metres <= rampLength) return std::sqrt(2.0 * metres / acceleration);
  return speed / acceleration + (metres - rampLength) / speed;
}

// The autopilot cruises at 2.8 m/s forwards and 1.8 m/s backing up.
SetOff CourseDriveStage::Quick() const { return reverse ? SetOff{2.5, 2.0} : SetOff{3.0, 3.0}; }
SetOff CourseDriveStage::Slow() const { return reverse ? SetOff{0.8, 1.5} : SetOff{1.0, 2.4}; }

// Take period 10, move 2, up 4 and a band from 3 to 8 m ahead. A quick forward car arrives after
// 1.5 s and a slow one is clear after 4.53 s, so with the 0.3 s margin the car may go from clip
// 0.5 to about 1.17, while the arm is still rising.
bool CourseDriveStage::MayGo(const std::vector<double>& clipSeconds, double margin) const {
  const SetOff quick = Quick(), slow = Slow();
  for (size_t i = 0; i < waitFor.size(); ++i) {
    const GateWait& gate = waitFor[i];
    const double clip = i < clipSeconds.size() ? clipSeconds[i] : 0.0;
    const double reachBand = quick.Seconds(gate.bandS - fromS);
    if (gate.UntilUp(clip) > reachBand) return false;
    // The arm falls at the end of the up time it is in, or of the next one when it is down.
    if (gate.UntilFalling(clip) < slow.Seconds(gate.clearS - fromS) + margin) return false;
  }
  return true;
}

CourseDrive RouteToDrive(const Course& course, const VehicleDimensions& vehicle,
                         const std::vector<GateCrossing>& crossings, const RouteToDriveOptions& options) {
  const RouteCurve curve = RouteCurve::Build(course.route, vehicle.RearAxleOffset(), course.source);

  std::vector<GateCrossing> mine;
  for (const GateCrossing& c : crossings)
    if (c.vehicle == vehicle.number && c.obstacle >= 0 && c.obstacle < static_cast<int>(course.obstacles.size()))
      mine.push_back(c);
  // The merging below looks only at the last wait, so crossings must come in order of sBegin.
  std::sort(mine.begin(), mine.end(), [](const GateCrossing& a, const GateCrossing& b) { return a.sBegin < b.sBegin; });

  // Where the car waits, and for which gates.
  struct Wait {
    double s = 0.0;
    std::vector<GateWait> gates;
  };
  std::vector<Wait> waits;
  for (const GateCrossing& c : mine) {
    const double legStart = curve.LegStart(LegAt(curve, c.sBegin));
    // With a leg starting at 10, a band at 13.3 and holdBefore 3, the wait falls at 10.3 and snaps
    // back to 10.
    double s = std::max(legStart, c.sBegin - options.holdBefore);
    if (s - legStart < kSnapToGearChange) s = legStart;
    const GateWait gate{c.obstacle, c.sBegin, c.sEnd, course.obstacles[static_cast<size_t>(c.obstacle)].timing};
    // A wait that would fall under an arm still to be cleared joins the wait before it.
    if (!waits.empty()) {
      double cleared = 0.0;
      for (const GateWait& g : waits.back().gates) cleared = std::max(cleared, g.clearS);
      // If the last wait's gates are cleared at 20 and holdBefore is 3, a wait at 19 joins it and
      // one at 24 stands alone.
      if (s < cleared + options.holdBefore) {
        waits.back().gates.push_back(gate);
        continue;
      }
    }
    waits.push_back({s, {gate}});
  }

  CourseDrive drive;
  drive.length = curve.Length();
  double from = 0.0;
  std::vector<GateWait> pending;
  // One more pass than there are waits covers the rest of the curve. A wait at s = 0 makes no
  // stage before it, so its gates stay pending for the first stage.
  for (size_t i = 0; i <= waits.size(); ++i) {
    const double to = i < waits.size() ? waits[i].s : curve.Length();
    if (to - from > 1e-6) {
      CourseDriveStage stage;
      stage.fromS = from;
      stage.toS = to;
      stage.waitFor = std::move(pending);
      stage.route = Sample(course, curve, from, to, options.spacing);
      stage.reverse = !stage.route.legs.empty() && stage.route.legs.front().reverse;
      drive.stages.push_back(std::move(stage));
      pending.clear();
      from = to;
    }
    if (i < waits.size()) pending.insert(pending.end(), waits[i].gates.begin(), waits[i].gates.end());
  }
  return drive;
}

}  // namespace content
