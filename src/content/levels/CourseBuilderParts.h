#pragma once
// The course builder's pieces, one function per kind of object (CourseBuilder*.cpp).
#include <vector>

#include "content/levels/CourseData.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content::course_parts {

// Makes the obstacle under `parent` and returns its object tagged "Obstacle" (a gate's support).
engine::GameObject* BuildObstacle(const Obstacle& obstacle, int index, engine::Transform* parent);
engine::GameObject* BuildParkingArea(const ParkingArea& area, engine::Transform* parent);
engine::GameObject* BuildPassingCube(const PassingCube& cube, engine::Transform* parent);
// Street lamps beside the route, clear of every vehicle and obstacle.
std::vector<engine::GameObject*> BuildLamps(const Course& course, engine::Transform* parent);

}  // namespace content::course_parts
