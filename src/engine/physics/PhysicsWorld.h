// PhysicsWorld: the rigid-body simulation on Bullet, stepped at a fixed rate on game time.
// Needs Bullet (BulletDynamics, BulletCollision, LinearMath); runs headless.
//
// How to use it
// - Make bodies from definitions: fill a BodyDef from DefaultBodyDef() and a few ShapeDefs
//   from DefaultShapeDef(), then CreateBody(). Keep the BodyId; a stale id is detected
//   (IsValid() turns false), and using one is a programmer's bug.
// - Feed game time with Advance(dt). It runs 0..n fixed steps of fixedTimeStep() seconds
//   (1/120 s by default) and keeps the remainder for the next call; a time of 0 runs nothing,
//   and a long frame runs at most maxStepsPerAdvance steps and drops the rest, so a slow frame
//   never snowballs into slower ones.
// - Kinematic bodies move with MoveKinematic(): the move is spread over the steps of the next
//   Advance, so the body has a velocity and pushes what it meets. SetPose() teleports.
// - After each Advance, TakeEvents() hands over the contact begins and ends of its steps.
//   Destroying a body ends its contacts at once (the ends come with the next TakeEvents()).
// - Every float handed in is checked: a NaN or an infinity stops the program at that call.
//
// Which pairs are simulated and reported: any pair with a dynamic body; a sensor with anything
// that is not static like itself. Static-static, static-kinematic and kinematic-kinematic
// pairs are neither.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/physics/PhysicsTypes.h"

class btDiscreteDynamicsWorld;
class btRigidBody;
class btCollisionObject;

namespace engine {

struct WorldDef {
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};
  float fixedTimeStep = 1.0f / 120.0f;
  int maxStepsPerAdvance = 8;
  int solverIterations = 10;
  // Shapes closer than beginDistance begin touching; they end once they have been further
  // than endDistance apart for endGraceSteps steps in a row.
  float beginDistance = 0.01f;
  float endDistance = 0.02f;
  int endGraceSteps = 1;
};

WorldDef DefaultWorldDef();

// The static shapes around one place, kept by a caller that casts many short rays there (a
// car's wheels, every step) for PhysicsWorld::RaycastNear.
struct RayNeighbourhood {
  glm::vec3 min{0.0f}, max{-1.0f};  // the place: rays inside it use the shapes below
  uint64_t staticEpoch = 0;         // the world's static set these were gathered from
  std::vector<const btCollisionObject*> statics;
  int gathers = 0;  // how often they were gathered (tests)
};

class PhysicsWorld {
 public:
  explicit PhysicsWorld(const WorldDef& def = DefaultWorldDef());
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // --- Stepping ------------------------------------------------------------------------
  // - Advance() is the frame's call; Step() runs exactly one fixed step (tests, benchmarks).
  int Advance(float gameDeltaTime);
  void Step();
  float fixedTimeStep() const;
  uint64_t stepCount() const;
  void SetGravity(const glm::vec3& gravity);
  glm::vec3 gravity() const;

  // --- Bodies ----------------------------------------------------------------------------
  // - A body has any number of shapes; a dynamic body's mass spreads over its solid shapes
  //   by volume. Sensors among them report contacts and never push.
  // - SetShapes() rebuilds the shapes in place: pairs of keys that stay keep touching
  //   without a new begin; pairs of keys that go end at the next step.
  // - DestroyBody(id, false) leaves its pairs to the next step as well: use it when the
  //   same shapes come back in another body (a collider handed to a new rigid body).
  BodyId CreateBody(const BodyDef& def, std::span<const ShapeDef> shapes);
  void DestroyBody(BodyId id, bool endContacts = true);
  void SetShapes(BodyId id, std::span<const ShapeDef> shapes);
  bool IsValid(BodyId id) const;
  size_t bodyCount() const;

  BodyType GetType(BodyId id) const;
  void SetType(BodyId id, BodyType type);  // keeps pose and velocity

  // The pose of the body's frame (its object's origin), not of its centre of mass.
  glm::vec3 GetPosition(BodyId id) const;
  glm::quat GetRotation(BodyId id) const;
  void SetPose(BodyId id, const glm::vec3& position, const glm::quat& rotation);
  void MoveKinematic(BodyId id, const glm::vec3& position, const glm::quat& rotation);

  // Velocities of the centre of mass, world axes, angular in radians per second.
  glm::vec3 GetLinearVelocity(BodyId id) const;
  glm::vec3 GetAngularVelocity(BodyId id) const;
  void SetLinearVelocity(BodyId id, const glm::vec3& velocity);
  void SetAngularVelocity(BodyId id, const glm::vec3& velocity);

  float GetMass(BodyId id) const;
  void SetMass(BodyId id, float mass);
  glm::vec3 GetCenterOfMass(BodyId id) const;  // body frame
  void SetCenterOfMass(BodyId id, const glm::vec3& centerOfMass);
  void ResetCenterOfMass(BodyId id);  // back to the volume centroid
  void SetUseGravity(BodyId id, bool useGravity);
  void SetFreezeRotation(BodyId id, bool freeze);
  void SetDamping(BodyId id, float linear, float angular);
  void SetMaterial(BodyId id, float friction, float restitution);
  void SetCanSleep(BodyId id, bool canSleep);
  void SetContinuous(BodyId id, bool continuous);

  // Forces act over the steps of the next Advance (or the next Step); impulses at once.
  void AddForce(BodyId id, const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(BodyId id, const glm::vec3& force, const glm::vec3& worldPoint,
                          ForceMode mode = ForceMode::Force);
  void AddTorque(BodyId id, const glm::vec3& torque, ForceMode mode = ForceMode::Force);

  void Sleep(BodyId id);
  void WakeUp(BodyId id);
  bool IsSleeping(BodyId id) const;

  // --- Queries -----------------------------------------------------------------------------
  // - The closest hit along the ray within maxDistance; direction need not be unit length.
  std::optional<RayHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                const RayFilter& filter = {}) const;
  // - The same hit as Raycast, for rays that stay in one small place: the static shapes there
  //   are gathered into `near` once (within `reach` metres of the first ray) and gathered again
  //   only when a ray leaves that place or a static body is added, moved or removed; the bodies
  //   that are not static are few, and tested every time.
  std::optional<RayHit> RaycastNear(RayNeighbourhood& near, float reach, const glm::vec3& origin,
                                    const glm::vec3& direction, float maxDistance, const RayFilter& filter = {}) const;
  // - A box of halfExtents, turned by rotation, swept from origin (its centre) along direction:
  //   the first shape it meets within maxDistance, with the distance the box travelled. A
  //   shape the box already overlaps at the start is not met.
  std::optional<RayHit> BoxCast(const glm::vec3& halfExtents, const glm::quat& rotation, const glm::vec3& origin,
                                const glm::vec3& direction, float maxDistance, const RayFilter& filter = {}) const;

  // --- Contacts ----------------------------------------------------------------------------
  std::vector<ContactEvent> TakeEvents();
  bool IsTouching(uint64_t keyA, uint64_t keyB) const;
  // Ends at once the running contacts of these shape keys (a shape taken out of a body).
  void EndContacts(std::span<const uint64_t> keys);

  // --- Bullet access (the vehicle package) ---------------------------------------------------
  // - The chassis of a raycast vehicle is BulletBody(id); its frame is the centre of mass,
  //   GetCenterOfMass(id) away from the body frame. The pointer stays the same for the body's
  //   whole life, through SetShapes, SetType and the other rebuilds.
  btDiscreteDynamicsWorld& bullet();
  btRigidBody* BulletBody(BodyId id);
  BodyId BodyOf(const btCollisionObject* object) const;
  uint64_t KeyOf(const btCollisionObject* object, int childIndex) const;

  // A hash of every body's pose and velocity, bit for bit: equal runs give equal hashes.
  uint64_t StateHash() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
