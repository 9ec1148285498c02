#pragma once
// CourseBuilder: turns a course file's data (CourseData.h) into the scene objects of one level,
// with the tags, names, colliders, blinking and markers the game's rules expect.
//
//   content::BuiltCourse built = content::BuildCourse(course, &catalogue->transform());
//   Level level = content::LevelRecordFor(course, built);   // for LevelManager::levels
//
// - Every obstacle is one object tagged "Obstacle" with a solid static collider of exactly the
//   outline the validator checked (ObstacleGeometry.h): touching it fails the level. Low ones
//   (kerbs) get a collider taller than they look, so a car body cannot ride over them.
// - A barrier gate is an untagged parent with "BarreraSupport" (child 0) and "BarreraCylinder"
//   (child 1), both tagged; the arm carries the Animator that raises and lowers it on the
//   course's timing, and is moved by it as a kinematic collider (no Rigidbody).
// - Cones, bollards, tyre stacks, crates, barriers and parked cars blink when struck.
// - The parking area carries its ParkingAreaController and a trigger over the whole bay; its
//   "before" marker floats over it until a vehicle is on it, the "after" outline then shows.
// - The passing cube ("LevelPassedCube") shows at its size but its trigger is a thin pad on
//   the ground, below any car body: only a vehicle's centre probe (AddCentreProbe) reaches
//   it, so the window fills only while the vehicle stands with its centre over the cube.
// - Lamps (night categories) stand beside the route, clear of every vehicle's swept body.
#include <vector>

#include "content/levels/CourseData.h"
#include "game/levels/Level.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

struct CourseBuildOptions {
  bool lamps = false;  // street lamps along the route
};

// What BuildCourse made.
struct BuiltCourse {
  engine::GameObject* root = nullptr;  // the course: the Level's levelEnvironment
  engine::Transform* start = nullptr;  // the Level's vehicleInitialPosition
  engine::GameObject* passingCube = nullptr;
  engine::GameObject* parkingArea = nullptr;
  // The object tagged "Obstacle" for each obstacle of the file, in its order (a gate's support).
  std::vector<engine::GameObject*> obstacles;
  std::vector<engine::GameObject*> lamps;
};

// The options a category's courses are built with.
CourseBuildOptions CourseOptionsFor(CourseCategory category);

// Builds the course under `parent` (active); the caller decides when it shows.
BuiltCourse BuildCourse(const Course& course, engine::Transform* parent, const CourseBuildOptions& options = {});
// BuildCourse in two steps: the root and the vehicle's start, then everything else under that
// root (the play scene builds the parts of a course only when its level is first played).
BuiltCourse BuildCourseRoot(const Course& course, engine::Transform* parent);
void BuildCourseParts(const Course& course, BuiltCourse& built, const CourseBuildOptions& options = {});

// The D<->R switches the course's reference route makes; the car starts in drive.
int GearChangesNeeded(const CourseRoute& route);

// The game's catalogue entry for a built course.
game::Level LevelRecordFor(const Course& course, const BuiltCourse& built);

// The passing cube's trigger: a pad this high from the ground.
inline constexpr float kPassingPadHeight = 0.10f;
// Gives a vehicle root (whose origin is on the ground under the middle of its footprint) the
// trigger that stands for its centre: a small column from just above the ground into the body.
engine::GameObject* AddCentreProbe(engine::GameObject* vehicleRoot);

}  // namespace content
