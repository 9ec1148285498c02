#pragma once
// Checks that a course can be driven as designed (docs/courses.md, "What the validator checks").
//
// - Every vehicle drives the reference route on its own curve (RouteCurve); the whole body,
//   not a point, is swept along it and must keep `clearance` from every obstacle: 0.5 m in
//   Beginner, 0.25 m elsewhere.
// - The sweep is sampled adaptively: wherever the body is far from everything it advances by
//   the gap it has, near obstacles by steps short enough that no corner moves more than
//   `sampleTolerance` between two samples; half of that is added to the clearance asked for,
//   so nothing between two samples can come closer than the clearance.
// - A gate's arm counts only while it is down. Where the route passes under it, the car must be
//   able to cross the arm's band at `gateCrawlSpeed` within the time the arm stays up.
// - Problems are collected, not thrown: a report lists every one, each naming the file and
//   the field or obstacle concerned.
#include <filesystem>
#include <string>
#include <vector>

#include "content/levels/CourseData.h"
#include "content/levels/VehicleDimensions.h"

namespace content {

struct CourseRules {
  double clearance = 0.25;
  double minTurnRadius = 6.5;   // rear axle; the pickup turns at about 6.2 m
  double gateCrawlSpeed = 2.0;  // m/s
  double gateMarginSeconds = 0.5;
  double sampleTolerance = 0.02;

  static CourseRules For(CourseCategory category);
};

// Where one vehicle's route runs under a gate's arm: the arm must be up from sBegin to sEnd.
struct GateCrossing {
  int obstacle = 0;
  int vehicle = 0;  // vehicle number 1..5
  double sBegin = 0.0;
  double sEnd = 0.0;
  double seconds = 0.0;  // at the crawl speed
};

struct CourseMetrics {
  double routeLength = 0.0;   // of the largest vehicle's rear axle
  double minClearance = 0.0;  // smallest gap to a fixed obstacle, over every vehicle
  // The same for each vehicle on its own curve, in the order of the validator's vehicles;
  // infinity where no obstacle came within a metre of the clearance.
  std::vector<double> vehicleClearance;
  double meanCorridor = 0.0;  // mean gap to the nearest obstacle along the largest vehicle's route, capped at 3 m
  int legs = 0;
  int obstacles = 0;
  int gatesCrossed = 0;
};

struct CourseReport {
  std::string source;
  std::vector<std::string> problems;
  CourseMetrics metrics;
  std::vector<GateCrossing> crossings;

  bool Passed() const { return problems.empty(); }
  // Every problem on its own line, or "ok".
  std::string Text() const;
};

class CourseValidator {
 public:
  explicit CourseValidator(std::vector<VehicleDimensions> vehicles);

  CourseReport Validate(const Course& course) const;
  CourseReport Validate(const Course& course, const CourseRules& rules) const;
  // Loading faults become the report's one problem.
  CourseReport ValidateFile(const std::filesystem::path& file) const;

  const VehicleDimensions& Largest() const { return vehicles_[largest_]; }

 private:
  std::vector<VehicleDimensions> vehicles_;
  size_t largest_ = 0;
};

}  // namespace content
