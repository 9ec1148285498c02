#pragma once
// RouteToDrive: a course's reference route as one vehicle drives it. It is the only conversion
// from a course to a drive: the course autopilot (the `autopilot` script command, the proof
// runs), the headless play harness and the benchmarks all drive what it makes.
//
//   const auto& vehicles = content::CourseKit::Get().Vehicles();
//   content::CourseDrive drive =
//       content::RouteToDrive(course, vehicles[vehicle - 1], content::GateCrossingsFor(course, vehicles));
//
// - The vehicle's own route curve (RouteCurve: the rear axle drives the arcs) is sampled every
//   `spacing` metres of rear-axle travel into poses of the car's centre, which is its root
//   object's origin. Each route leg is one DriveLeg with its gear (reverse or not); a leg of no
//   length is left out. A leg's last pose is taken on the curve just short of its end, where
//   At() still answers for that leg; the next leg starts on the same spot. So every pose, a
//   stage's cut inside a leg included, lies on the one curve the course checks swept.
// - Barrier gates the route passes under (the validator's GateCrossing's for this vehicle)
//   cut the route into stages: the car stops `holdBefore` metres of rear-axle travel before
//   the arm's band and sets off when it will reach the band with the arm up and be through
//   before the arm falls (CourseDriveStage::MayGo). Where the band begins that close to a
//   gear change, the car waits at the change.
//   Crossings whose waits would overlap share one wait, before the first of them.
// - Without crossings the drive is one stage, the whole route, waiting for nothing.
#include <vector>

#include "content/levels/CourseData.h"
#include "content/levels/CourseValidator.h"
#include "content/levels/VehicleDimensions.h"
#include "engine/vehicle/DriveRoute.h"

namespace content {

// A gate whose arm must be up before a stage may begin.
struct GateWait {
  int obstacle = 0;     // index of the gate in the course's obstacles
  double bandS = 0.0;   // rear-axle s where the body comes near the lowered arm
  double clearS = 0.0;  // s from which the body is clear of the arm's band again
  GateTiming timing;

  // Seconds until the arm is fully up from `clipSeconds` into its clip (the arm's Animator
  // time, which starts at the timing's phase); 0 while it is fully up.
  double UntilUp(double clipSeconds) const;
  // Seconds from `clipSeconds` until the arm begins to fall after that (or this) time up.
  double UntilFalling(double clipSeconds) const;
};

// How long a car takes to cover a distance from a standstill: it speeds up at `acceleration`
// to `speed`, then holds it. The stage's check takes a quick car for when it reaches a band
// and a slow one for when it leaves it, so the arm is up for every car in between.
struct SetOff {
  double acceleration = 1.0;  // m/s^2
  double speed = 2.5;         // m/s
  double Seconds(double metres) const;
};

struct CourseDriveStage {
  double fromS = 0.0, toS = 0.0;  // rear-axle s
  bool reverse = false;           // the stage's first leg backs up
  std::vector<GateWait> waitFor;  // before setting off
  engine::DriveRoute route;

  // Whether a car standing at fromS may set off now, the gates' arms being clipSeconds[i]
  // into their clips: for each gate the arm is fully up by the time a quick car reaches its
  // band, and stays up until a slow one has cleared it, with `margin` seconds to spare.
  bool MayGo(const std::vector<double>& clipSeconds, double margin = 0.3) const;
  SetOff Quick() const;
  SetOff Slow() const;
};

struct CourseDrive {
  // Stage i + 1 starts where stage i ends.
  std::vector<CourseDriveStage> stages;
  double length = 0.0;  // rear-axle metres over the whole route
};

struct RouteToDriveOptions {
  double spacing = 0.2;  // m between poses
  // m of rear-axle travel between the waiting car and the arm's band: room to be up to
  // speed when it reaches the arm, so the crossing takes little of the arm's time up.
  double holdBefore = 3.0;
};

// The barrier-gate crossings of every vehicle on `course` (CourseValidator's); none when the
// course has no barrier gate, which spares the validator's sweep.
std::vector<GateCrossing> GateCrossingsFor(const Course& course, const std::vector<VehicleDimensions>& vehicles);

// `crossings` may list every vehicle's; only those of `vehicle.number` count.
CourseDrive RouteToDrive(const Course& course, const VehicleDimensions& vehicle,
                         const std::vector<GateCrossing>& crossings = {}, const RouteToDriveOptions& options = {});

}  // namespace content
