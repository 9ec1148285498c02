#pragma once
// Environment: the shared surroundings of each difficulty category and its sky, for the
// level manager's four environment objects and sky materials.
//
// - Beginner: a sunny training ground on the grass, trees and a training centre around it.
// - Intermediate: a city block at night, lit by the street lamps of the streets around it.
// - Advance: a port yard at night under flood-light masts, containers, warehouses and the quay.
// - Expert: an evening downtown of tall buildings close around tight streets, lamps coming on.
//
// Each is built active under `parent`; the level manager leaves only one active. Nothing of
// them stands inside the course area (|x|, |z| <= 60) but the paving.
#include "engine/render/Material.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

struct CategoryEnvironment {
  engine::GameObject* surroundings = nullptr;
  engine::MaterialPtr sky;
};

CategoryEnvironment BuildBeginnerEnvironment(engine::Transform* parent);
CategoryEnvironment BuildIntermediateEnvironment(engine::Transform* parent);
CategoryEnvironment BuildAdvanceEnvironment(engine::Transform* parent);
CategoryEnvironment BuildExpertEnvironment(engine::Transform* parent);

}  // namespace content
