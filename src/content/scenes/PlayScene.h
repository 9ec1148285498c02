#pragma once
// The play scene's parts, for the scene builder and for tests and tools that play levels
// headless (an autopilot run over every course).
//
// - BuildLevelWorld: the ground, the sun, the four category surroundings with their skies,
//   the 96 courses (all inactive until the level manager picks one) and the LevelManager with
//   its catalogue. The level manager dresses the scene and places the selected vehicle
//   before the first frame. A course's root and start are there from the scene's start; its
//   obstacles, bay, cube and lamps are built when the course is first switched on (and its
//   entry of LevelWorld::courses filled in then).
// - DressVehicleForPlay: what a vehicle root needs in the play scene besides its own build:
//   the "Vehicle" tag, the collision rules and the centre probe that stands on the passing
//   cube.
#include <vector>

#include "content/levels/CourseBuilder.h"

namespace engine {
class GameObject;
class Light;
}  // namespace engine

namespace game {
class LevelManager;
}  // namespace game

namespace content {

struct LevelWorld {
  game::LevelManager* levelManager = nullptr;
  engine::Light* sun = nullptr;
  // Entry L - 1 is level L's course.
  std::vector<BuiltCourse> courses;
};

LevelWorld BuildLevelWorld();
void DressVehicleForPlay(engine::GameObject* vehicleRoot);

// The level world of the play scene now loaded (empty before one is built).
const LevelWorld& CurrentLevelWorld();

}  // namespace content
