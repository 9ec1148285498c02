#pragma once
// CourseDriveRoute: a course's reference route as the autopilot drives it (engine::DriveRoute).
//
//   const auto& dims = content::CourseKit::Get().Vehicles()[vehicle - 1];
//   autopilot->Drive(content::DriveRouteFor(course, dims.RearAxleOffset()));
//
// - The route's curve is built for that vehicle (RouteCurve: the rear axle drives the arcs) and
//   sampled every `spacing` metres of rear-axle travel; each pose is the vehicle's centre, which
//   is its root object's origin. Each leg ends on its own last pose, where the gear changes.
// - Gates are not in the route: a driver that crosses one waits for its arm (GateArmIsUp).
#include "content/levels/CourseData.h"
#include "engine/vehicle/DriveRoute.h"

namespace content {

engine::DriveRoute DriveRouteFor(const Course& course, double rearAxleOffset, double spacing = 0.25);

}  // namespace content
