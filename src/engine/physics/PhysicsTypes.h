// Plain definitions shared by the physics world and its users: body and shape definitions
// (made with Default...Def() so a new field never breaks a caller), handles, contact events
// and ray hits. No Bullet types here, so game-side headers stay light.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// A handle to a body of a PhysicsWorld. The generation makes a stale handle detectable
// after its body was destroyed and the slot reused.
struct BodyId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names a live body
  bool IsNull() const { return generation == 0; }
  friend bool operator==(const BodyId&, const BodyId&) = default;
};

enum class BodyType : uint8_t {
  Static,     // never moves by itself; moved only by the game (then it turns kinematic)
  Kinematic,  // moved by the game, pushes dynamic bodies, is never pushed
  Dynamic,    // moved by the simulation
};

enum class ShapeType : uint8_t { Box, Sphere, Capsule, Cylinder, ConvexHull };

// One collision shape of a body, in final (already scaled) dimensions, posed in the body's frame.
struct ShapeDef {
  ShapeType type = ShapeType::Box;
  glm::vec3 halfExtents{0.5f};    // Box
  float radius = 0.5f;            // Sphere, Capsule, Cylinder
  float height = 2.0f;            // Capsule (total, caps included), Cylinder
  int axis = 1;                   // Capsule, Cylinder: 0 = X, 1 = Y, 2 = Z
  std::vector<glm::vec3> points;  // ConvexHull, in the shape's own frame
  glm::vec3 position{0.0f};       // pose in the body frame
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  // A sensor reports contacts but never pushes nor is pushed.
  bool isSensor = false;
  // Names the shape in contact events and ray hits; 0 lets the world pick a unique key.
  // Keys must be unique among live shapes and may be reused when a body is rebuilt, so a
  // rebuilt body keeps its running contacts.
  uint64_t key = 0;
};

struct BodyDef {
  BodyType type = BodyType::Static;
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 linearVelocity{0.0f};
  glm::vec3 angularVelocity{0.0f};  // radians per second, world axes
  float mass = 1.0f;                // Dynamic only, kilograms, > 0
  bool useGravity = true;
  bool freezeRotation = false;
  float linearDamping = 0.0f;  // fraction of velocity lost per second, 0..1
  float angularDamping = 0.05f;
  float friction = 0.6f;
  float restitution = 0.0f;
  bool canSleep = true;
  bool continuous = false;  // swept tests against tunnelling through thin obstacles
  // Centre of mass in the body frame. When automatic, it is the volume centroid of the
  // solid shapes.
  bool automaticCenterOfMass = true;
  glm::vec3 centerOfMass{0.0f};
};

BodyDef DefaultBodyDef();
ShapeDef DefaultShapeDef();

enum class ForceMode : uint8_t {
  Force,           // newtons, over the next Advance
  Acceleration,    // metres per second squared, over the next Advance, mass ignored
  Impulse,         // newton seconds, at once
  VelocityChange,  // metres per second, at once, mass ignored
};

// A begin or an end of touching between two shapes. keyA < keyB.
struct ContactEvent {
  enum class Kind : uint8_t { Begin, End };
  Kind kind = Kind::Begin;
  uint64_t keyA = 0;
  uint64_t keyB = 0;
  BodyId bodyA;
  BodyId bodyB;
  glm::vec3 point{0.0f};               // Begin: a point of the contact, world space
  glm::vec3 normal{0.0f, 1.0f, 0.0f};  // Begin: the contact normal, pointing from B towards A
  glm::vec3 relativeVelocity{0.0f};    // Begin: velocity of B minus velocity of A
};

struct RayFilter {
  bool hitSensors = false;
  BodyId ignore;  // e.g. the car itself for its own camera
  // When set, only shapes whose key it accepts are hit; the others are looked through.
  std::function<bool(uint64_t key)> accept;
};

struct RayHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
  BodyId body;
  uint64_t key = 0;
};

}  // namespace engine
