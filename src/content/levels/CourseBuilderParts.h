#pragma once
// The course builder's pieces, one function per kind of object (CourseBuilder*.cpp).
#include <vector>

#include "content/levels/CourseData.h"

#include "engine/render/Mesh.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content::course_parts {

// Makes the obstacle under `parent` and returns its object tagged "Obstacle" (a gate's support).
engine::GameObject* BuildObstacle(const Obstacle& obstacle, int index, engine::Transform* parent);
engine::GameObject* BuildParkingArea(const ParkingArea& area, engine::Transform* parent);
// The painted lines of the bay's row in one mesh (world placement under `parent`); nullptr
// when the bay has none.
engine::GameObject* BuildBayRowLines(const ParkingArea& area, engine::Transform* parent);
// The stripes of `lines` as one flat mesh, kBayLineLift above the ground.
engine::Mesh BayRowLinesMesh(const std::vector<BayLine>& lines);

// Painted lines lie this high: the top of the bay outline's strips.
inline constexpr float kBayLineLift = 0.01f;
engine::GameObject* BuildPassingCube(const PassingCube& cube, engine::Transform* parent);
// Street lamps beside the route, clear of every vehicle and obstacle.
std::vector<engine::GameObject*> BuildLamps(const Course& course, engine::Transform* parent);

}  // namespace content::course_parts
