/*
 * Turns a course's route into the list of poses the autopilot follows. The curve is built once for
 * the given rear axle offset, then each leg is sampled in even steps and closed with its own last
 * pose, keeping the order and direction of the legs.
 */
#include "content/levels/CourseDriveRoute.h"

#include <algorithm>
#include <cmath>

#include "content/levels/RouteCurve.h"

namespace content {

engine::DriveRoute DriveRouteFor(const Course& course, double rearAxleOffset, double spacing) {
  const RouteCurve curve = RouteCurve::Build(course.route, rearAxleOffset, course.source);
  engine::DriveRoute route;
  for (int leg = 0; leg < curve.LegCount(); ++leg) {
    engine::DriveLeg out;
    out.reverse = course.route.legs[static_cast<size_t>(leg)].direction == RouteDirection::Reverse;
    const double from = curve.LegStart(leg), to = curve.LegEnd(leg);
    // Rounding up keeps a step no longer than `spacing`, which must be above zero: 1.1 m at 0.25
    // gives 5 steps of 0.22 m. The minimum of 1 keeps the division below from meeting zero.
    const int steps = std::max(1, static_cast<int>(std::ceil((to - from) / spacing)));
    // At a gear change At() answers for the later leg, so the leg's own end is its last pose.
    for (int i = 0; i < steps; ++i) {
      const RouteSample at = curve.At(from + (to - from) * i / steps);
      out.poses.push_back({static_cast<float>(at.centre.x), static_cast<float>(at.centre.z),
                           static_cast<float>(at.centre.yaw)});
    }
    const Pose& end = course.route.legs[static_cast<size_t>(leg)].poses.back();
    out.poses.push_back({static_cast<float>(end.x), static_cast<float>(end.z), static_cast<float>(end.yaw)});
    route.legs.push_back(std::move(out));
  }
  return route;
}

}  // namespace content
