/*
 * Turns level numbers and enum values into what the rest of the course code asks about them: a
 * level's category, the word for a value, and whether an obstacle type carries a size. Nothing
 * here keeps state, and the name functions return string literals, so a caller may hold on to the
 * pointer. The course loader compares the text of a file with these words, so changing one changes
 * which files are accepted.
 */
#include "content/levels/CourseData.h"

namespace content {

// Each bound is the last level of its category: 24 is still Beginner, 25 is Intermediate, 73 is
// Expert. The range is not checked here, so 0 gives Beginner and 97 gives Expert.
CourseCategory CategoryOfLevel(int level) {
  if (level <= 24) return CourseCategory::Beginner;
  if (level <= 48) return CourseCategory::Intermediate;
  if (level <= 72) return CourseCategory::Advance;
  return CourseCategory::Expert;
}

const char* CategoryName(CourseCategory category) {
  switch (category) {
    case CourseCategory::Beginner: return "Beginner";
    case CourseCategory::Intermediate: return "Intermediate";
    case CourseCategory::Advance: return "Advance";
    case CourseCategory::Expert: return "Expert";
  }
  return "?";
}

const char* ObstacleTypeName(ObstacleType type) {
  switch (type) {
    case ObstacleType::Cone: return "cone";
    case ObstacleType::Barrier: return "barrier";
    case ObstacleType::Bollard: return "bollard";
    case ObstacleType::Crate: return "crate";
    case ObstacleType::TyreStack: return "tyre_stack";
    case ObstacleType::ParkedCar: return "parked_car";
    case ObstacleType::Wall: return "wall";
    case ObstacleType::Kerb: return "kerb";
    case ObstacleType::BarrierGate: return "barrier_gate";
    case ObstacleType::Garage: return "garage";
  }
  return "?";
}

const char* DirectionName(RouteDirection direction) {
  return direction == RouteDirection::Forward ? "forward" : "reverse";
}

const char* ManoeuvreName(Manoeuvre manoeuvre) {
  switch (manoeuvre) {
    case Manoeuvre::ForwardBay: return "forward-bay";
    case Manoeuvre::ReverseBay: return "reverse-bay";
    case Manoeuvre::AngledBay: return "angled-bay";
    case Manoeuvre::Parallel: return "parallel";
    case Manoeuvre::ThreePointTurn: return "three-point-turn";
    case Manoeuvre::Garage: return "garage";
    case Manoeuvre::PullOut: return "pull-out";
    case Manoeuvre::Slalom: return "slalom";
    case Manoeuvre::Gate: return "gate";
  }
  return "?";
}

bool ObstacleHasSize(ObstacleType type) {
  switch (type) {
    case ObstacleType::Barrier:
    case ObstacleType::Crate:
    case ObstacleType::ParkedCar:
    case ObstacleType::Wall:
    case ObstacleType::Kerb:
    case ObstacleType::Garage: return true;
    // A type added to the enum lands here and counts as having no size until it is listed above.
    default: return false;
  }
}

}  // namespace content
