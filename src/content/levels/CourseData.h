#pragma once
// The plain records of one level course, as read from assets/levels/level_NN.json.
// Units: metres and seconds; y up; a yaw in degrees, 0 facing -Z (see PlanGeometry.h).
#include <cstddef>
#include <string>
#include <vector>

namespace content {

enum class CourseCategory { Beginner = 1, Intermediate = 2, Advance = 3, Expert = 4 };

enum class ObstacleType { Cone, Barrier, Bollard, Crate, TyreStack, ParkedCar, Wall, Kerb, BarrierGate, Garage };

enum class RouteDirection { Forward, Reverse };

// What a course asks of the driver, in its file's words (ManoeuvreName): the kind of bay it
// ends in and what stands in the way on the route there.
enum class Manoeuvre { ForwardBay, ReverseBay, AngledBay, Parallel, ThreePointTurn, Garage, PullOut, Slalom, Gate };

inline constexpr Manoeuvre kManoeuvres[] = {Manoeuvre::ForwardBay, Manoeuvre::ReverseBay,     Manoeuvre::AngledBay,
                                            Manoeuvre::Parallel,   Manoeuvre::ThreePointTurn, Manoeuvre::Garage,
                                            Manoeuvre::PullOut,    Manoeuvre::Slalom,         Manoeuvre::Gate};

// A place on the ground and the way it faces.
struct Pose {
  double x = 0.0;
  double z = 0.0;
  double yaw = 0.0;
};

struct Point3 {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

// Full extents along the object's own x (right), y (up) and z (back) axes.
struct Size3 {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

// The arm of a barrier gate goes round one cycle every `period` seconds: it rises for `move`,
// stays up for `up`, falls for `move`, then stays down for the rest of the period. `phase` is
// how far into its cycle the arm is when the level starts.
struct GateTiming {
  double period = 0.0;
  double phase = 0.0;
  double up = 0.0;
  double move = 0.0;
};

struct Obstacle {
  ObstacleType type = ObstacleType::Cone;
  double x = 0.0;
  double z = 0.0;
  double yaw = 0.0;
  Size3 size;              // barrier, crate, parked_car, wall, kerb, garage (outside)
  std::string colour;      // parked_car, garage (its walls): "#rrggbb"
  double armLength = 0.0;  // barrier_gate
  GateTiming timing;       // barrier_gate
};

// A stripe of paint on the ground between the bays of a row: its middle, the way it runs and
// its length (kBayLineWidth wide). Paint only: nothing collides with it.
struct BayLine {
  double x = 0.0;
  double z = 0.0;
  double yaw = 0.0;
  double length = 0.0;
};

inline constexpr double kBayLineWidth = 0.12;
inline constexpr size_t kMaxBayLines = 64;

struct ParkingArea {
  double x = 0.0;
  double z = 0.0;
  double yaw = 0.0;
  double width = 0.0;   // across the bay
  double length = 0.0;  // along the bay
  Point3 beforeMarker;  // shown while no vehicle stands on the area
  Point3 afterMarker;   // shown while a vehicle stands on it
  // The row's painted lines round the bay; none when it stands alone.
  std::vector<BayLine> lines;
};

struct PassingCube {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  double yaw = 0.0;
  Size3 size;
};

// One run of the reference route in one direction; the last pose of a leg is the first of the
// next one, where the car stops and changes gear.
struct RouteLeg {
  RouteDirection direction = RouteDirection::Forward;
  std::vector<Pose> poses;
};

struct CourseRoute {
  std::vector<RouteLeg> legs;
};

struct Course {
  std::string source;  // the file it came from, for messages
  int level = 0;
  std::string name;
  CourseCategory category = CourseCategory::Beginner;
  std::vector<Manoeuvre> manoeuvres;  // in the order the route meets them, each once
  int time = 0;
  Pose start;
  std::vector<Obstacle> obstacles;
  ParkingArea parking;
  PassingCube passingCube;
  CourseRoute route;
};

inline constexpr int kLevelCount = 96;
inline constexpr int kLevelsPerCategory = 24;

// The category a global level number 1..96 belongs to.
CourseCategory CategoryOfLevel(int level);
const char* CategoryName(CourseCategory category);
const char* ObstacleTypeName(ObstacleType type);
const char* DirectionName(RouteDirection direction);
const char* ManoeuvreName(Manoeuvre manoeuvre);
// Box-shaped types carry a size; round ones and gates have a fixed build.
bool ObstacleHasSize(ObstacleType type);

}  // namespace content
