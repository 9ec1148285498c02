/*
 * Moves the selected vehicle to a chosen spot of the running level and leaves it at rest.
 * PlaceVehicle checks that a level is played, takes the spot from the level's course data and puts
 * the vehicle there through PutDown; its result is an empty string or the reason for refusing.
 * Each heading is a yaw from the course minus the requested turn, because yaw grows anticlockwise
 * seen from above: yaw 90 with a turn of 30 gives 60.
 */
#include "content/levels/VehiclePlacement.h"

#include <array>

#include "content/levels/CourseCatalogue.h"
#include "content/levels/CourseKit.h"
#include "content/levels/ObstacleGeometry.h"
#include "content/levels/PlanGeometry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/PreferenceManager.h"
#include "game/levels/LevelManager.h"
#include "game/levels/SelectedVehicle.h"

namespace content {

namespace {

// Taken off the touching distance, so the vehicle starts slightly inside the obstacle and not just
// against it.
constexpr double kOverlap = 0.05;

// How far across the obstacle reaches from its centre along its own x axis.
double HalfAcross(const Obstacle& o) {
  // These types have fixed dimensions, so their shared constants are used; the others carry their
  // width in size.x.
  switch (o.type) {
    case ObstacleType::Cone: return kConeRadius;
    case ObstacleType::Bollard: return kBollardRadius;
    case ObstacleType::TyreStack: return kTyreStackRadius;
    case ObstacleType::BarrierGate: return kGateSupportSize.x * 0.5;
    default: return o.size.x * 0.5;
  }
}

// Small ones first: the vehicle then touches that one obstacle and little else.
const Obstacle* PickObstacle(const Course& course) {
  constexpr std::array<ObstacleType, 10> kOrder = {
      ObstacleType::Cone,        ObstacleType::Bollard,   ObstacleType::TyreStack, ObstacleType::Barrier,
      ObstacleType::Crate,       ObstacleType::ParkedCar, ObstacleType::Wall,      ObstacleType::Kerb,
      ObstacleType::BarrierGate, ObstacleType::Garage};
  // The order of types outranks the order in the course: a cone listed last is chosen before a
  // wall listed first. Within one type the first listed wins.
  for (ObstacleType type : kOrder)
    for (const Obstacle& o : course.obstacles)
      if (o.type == type) return &o;
  return nullptr;
}

void PutDown(engine::GameObject* vehicle, double x, double z, double yaw) {
  vehicle->transform().SetPosition({static_cast<float>(x), 0.0f, static_cast<float>(z)});
  vehicle->transform().SetEulerAngles({0.0f, static_cast<float>(yaw), 0.0f});
  // Moving the transform does not stop the body; without this the vehicle would carry its old
  // speed and spin into the new place.
  if (auto* body = vehicle->GetComponent<engine::Rigidbody>()) {
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(glm::vec3(0.0f));
  }
}

}  // namespace

std::optional<VehiclePlacement> ParseVehiclePlacement(std::string_view word) {
  if (word == "cube") return VehiclePlacement::Cube;
  if (word == "obstacle") return VehiclePlacement::Obstacle;
  if (word == "start") return VehiclePlacement::Start;
  if (word == "bay") return VehiclePlacement::Bay;
  if (word == "reverse") return VehiclePlacement::Reverse;
  return std::nullopt;
}

std::string PlaceVehicle(VehiclePlacement where, double turnDegrees) {
  engine::GameObject* vehicle = game::SelectedVehicle::Object();
  if (!game::LevelManager::Instance() || !vehicle) return "no level is being played";
  const int level = game::PreferenceManager::LevelsSelected();
  if (level < 1 || level > kLevelCount) return "LEVEL_SELECTED is " + std::to_string(level) + ", not a level";
  const Course& course = CourseCatalogue::Get().Level(level);
  switch (where) {
    case VehiclePlacement::Cube: {
      const Pose& end = course.route.legs.back().poses.back();
      PutDown(vehicle, course.passingCube.x, course.passingCube.z, end.yaw - turnDegrees);
      return {};
    }
    case VehiclePlacement::Start:
      PutDown(vehicle, course.start.x, course.start.z, course.start.yaw - turnDegrees);
      return {};
    case VehiclePlacement::Bay: {
      const std::vector<Pose>& poses = course.route.legs.back().poses;
      const Pose& end = poses.back();
      const Vec2 cube{course.passingCube.x, course.passingCube.z};
      // The pose before the last shows which end the route comes in by. A last leg with a single
      // pose has none, so the start serves instead.
      const Pose& before = poses.size() > 1 ? poses[poses.size() - 2] : course.start;
      // Along the bay's own axis, to the end the route comes in by, so the car stays square in it.
      const Vec2 axis = Forward(course.parking.yaw);
      // The sign tells on which side of the cube that pose lies along the bay. If it is 6 m
      // behind, the product is -6 and side is -1; a bay 6 m long then puts the vehicle 1.5 m
      // behind the cube.
      const double side = Dot(Vec2{before.x, before.z} - cube, axis) < 0.0 ? -1.0 : 1.0;
      const Vec2 at = cube + axis * (side * course.parking.length * 0.25);
      PutDown(vehicle, at.x, at.z, end.yaw - turnDegrees);
      return {};
    }
    case VehiclePlacement::Reverse:
      // Takes the first reverse leg that has poses; an empty one is passed over, as front() needs
      // an element.
      for (const RouteLeg& leg : course.route.legs) {
        if (leg.direction != RouteDirection::Reverse || leg.poses.empty()) continue;
        PutDown(vehicle, leg.poses.front().x, leg.poses.front().z, leg.poses.front().yaw - turnDegrees);
        return {};
      }
      return "level " + std::to_string(level) + "'s route has no reverse leg";
    case VehiclePlacement::Obstacle: {
      const Obstacle* o = PickObstacle(course);
      if (!o) return "level " + std::to_string(level) + " has no obstacle";
      const int number = game::PreferenceManager::VehicleSelected();
      const auto& sizes = CourseKit::Get().Vehicles();
      // A vehicle number outside 1 to 5 falls back to the first vehicle's width instead of
      // refusing the placement.
      const double halfWidth = sizes[static_cast<size_t>(number >= 1 && number <= 5 ? number - 1 : 0)].width * 0.5;
      // Offset along the obstacle's own right axis. An obstacle reaching 0.5 m and a vehicle 1.8 m
      // wide give 0.5 + 0.9 - 0.05 = 1.35 m between centres. The vehicle takes the obstacle's yaw,
      // so its flank lies parallel.
      const Vec2 at = Vec2{o->x, o->z} + Right(o->yaw) * (HalfAcross(*o) + halfWidth - kOverlap);
      PutDown(vehicle, at.x, at.z, o->yaw - turnDegrees);
      return {};
    }
  }
  return {};
}

}  // namespace content
