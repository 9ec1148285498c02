/*
 * Turns a course description into game objects and the level record that points to them.
 * BuildCourseRoot makes the root and the vehicle's start; BuildCourseParts adds the obstacles, the
 * parking area, the passing cube and, if asked, the lamps. Both work on one BuiltCourse, and the
 * root must exist before the parts. LevelRecordFor needs only the root and the start, so it can be
 * called after the first stage.
 */
#include "content/levels/CourseBuilder.h"

#include <cstdio>

#include "content/levels/CourseBuilderParts.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/levels/BayGuide.h"

namespace content {

CourseBuildOptions CourseOptionsFor(CourseCategory category) {
  CourseBuildOptions options;
  // The two night categories light their courses with lamps; day and dusk need none.
  options.lamps = category == CourseCategory::Intermediate || category == CourseCategory::Advance ||
                  category == CourseCategory::Expert;
  return options;
}

BuiltCourse BuildCourseRoot(const Course& course, engine::Transform* parent) {
  char name[32];
  // Padded to two digits: level 7 becomes "Level_07".
  std::snprintf(name, sizeof name, "Level_%02d", course.level);
  BuiltCourse built;
  built.root = engine::GameObject::Create(name, parent);
  engine::Transform* root = &built.root->transform();

  engine::GameObject* start = engine::GameObject::Create("VehicleInitialPosition", root);
  start->transform().SetPosition({static_cast<float>(course.start.x), 0.0f, static_cast<float>(course.start.z)});
  start->transform().SetEulerAngles({0.0f, static_cast<float>(course.start.yaw), 0.0f});
  built.start = &start->transform();
  return built;
}

void BuildCourseParts(const Course& course, BuiltCourse& built, const CourseBuildOptions& options) {
  engine::Transform* root = &built.root->transform();
  engine::GameObject* obstacles = engine::GameObject::Create("Obstacles", root);
  // Built in the course's order, so on a fresh BuiltCourse entry i of built.obstacles belongs to
  // course.obstacles[i].
  for (size_t i = 0; i < course.obstacles.size(); ++i)
    built.obstacles.push_back(
        course_parts::BuildObstacle(course.obstacles[i], static_cast<int>(i), &obstacles->transform()));

  built.parkingArea = course_parts::BuildParkingArea(course.parking, root);
  course_parts::BuildBayRowLines(course.parking, root);
  built.passingCube = course_parts::BuildPassingCube(course.passingCube, root);
  // Must follow both builds, as it links the guide on the parking area to the passing cube.
  if (auto* guide = built.parkingArea->GetComponent<game::BayGuide>()) guide->passingSpot = built.passingCube;
  if (options.lamps) built.lamps = course_parts::BuildLamps(course, root);
}

BuiltCourse BuildCourse(const Course& course, engine::Transform* parent, const CourseBuildOptions& options) {
  BuiltCourse built = BuildCourseRoot(course, parent);
  BuildCourseParts(course, built, options);
  return built;
}

// Counting starts from forward: forward, reverse, forward gives 2, a single reverse leg gives 1
// and an empty route 0.
int GearChangesNeeded(const CourseRoute& route) {
  int changes = 0;
  RouteDirection direction = RouteDirection::Forward;
  for (const RouteLeg& leg : route.legs) {
    if (leg.direction != direction) ++changes;
    direction = leg.direction;
  }
  return changes;
}

game::Level LevelRecordFor(const Course& course, const BuiltCourse& built) {
  game::Level level;
  level.levelName = course.name;
  level.levelTime = course.time;
  level.parkingYaw = static_cast<float>(course.parking.yaw);
  level.gearChangesNeeded = GearChangesNeeded(course.route);
  level.levelEnvironment = built.root;
  level.vehicleInitialPosition = built.start;
  return level;
}

engine::GameObject* AddCentreProbe(engine::GameObject* vehicleRoot) {
  // A child of the vehicle, so it moves along with it.
  engine::GameObject* probe = engine::GameObject::Create("CentreProbe", &vehicleRoot->transform());
  auto* trigger = probe->AddComponent<engine::BoxCollider>();
  trigger->SetIsTrigger(true);
  // From 3 cm above the ground (the pad is 10 cm high) up into the body.
  const float bottom = 0.03f, top = 0.45f;
  // The height is 0.45 - 0.03 = 0.42 and the centre lies at 0.24, so the box spans exactly from
  // bottom to top.
  trigger->SetSize({0.3f, top - bottom, 0.3f});
  trigger->SetCenter({0.0f, (top + bottom) * 0.5f, 0.0f});
  return probe;
}

}  // namespace content
