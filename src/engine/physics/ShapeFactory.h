// Turns a ShapeDef into a Bullet shape and estimates its mass properties. Internal to the
// physics sources.
#pragma once

#include <memory>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsTypes.h"

namespace engine::physics_detail {

// Mass properties of a shape of uniform density, in the shape's own frame.
struct ShapeMass {
  float volume = 0.0f;
  glm::vec3 centroid{0.0f};
  glm::vec3 inertiaPerKg{0.0f};  // principal moments about the centroid, shape axes
};

// Asserts that every number of the definition is finite. Negative sizes count as their
// magnitude and tiny ones are raised to a millimetre-scale floor, as collision code needs
// some thickness.
std::unique_ptr<btCollisionShape> CreateShape(const ShapeDef& def);
ShapeMass ComputeShapeMass(const ShapeDef& def);

}  // namespace engine::physics_detail
