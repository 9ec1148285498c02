// The inside of PhysicsWorld, shared by its source files only.
#pragma once

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeFactory.h"

namespace engine {

namespace physics_detail {

// Bullet's user index 2 of each collision object: the owner body's type and the sensor bit,
// read by the pair filter and the ray filter without a lookup.
constexpr int kTypeMask = 0x3;
constexpr int kSensorBit = 0x4;

struct Body {
  uint32_t generation = 1;
  bool alive = false;
  BodyType type = BodyType::Static;
  BodyDef def;                   // the settings, kept up to date by the setters
  std::vector<ShapeDef> shapes;  // kept for rebuilds

  std::vector<std::unique_ptr<btCollisionShape>> childShapes;
  // The main object carries the solid shapes (or the sensors, when there are only sensors);
  // the companion carries the sensors of a body that has both, and follows the main one.
  std::unique_ptr<btCollisionShape> mainShape, companionShape;  // compounds, when owned
  std::unique_ptr<btRigidBody> main, companion;
  std::vector<uint64_t> mainKeys, companionKeys;
  btTransform mainOffset = btTransform::getIdentity();  // body frame -> Bullet object frame
  btTransform companionOffset = btTransform::getIdentity();
  glm::vec3 centerOfMass{0.0f};  // body frame, in use
  btVector3 inertiaPerKg{1, 1, 1};

  bool hasTarget = false;
  btTransform target = btTransform::getIdentity();  // body frame pose to reach
  btTransform targetFrom = btTransform::getIdentity();
  btVector3 velocityBeforeStep{0, 0, 0};  // what a contact's relative velocity is told
  bool hasForce = false;
  btVector3 force{0, 0, 0};
  btVector3 torque{0, 0, 0};
};

// Bullet's pools of contact manifolds and pair algorithms, sized to a course: driving every
// course touched at most 17 manifolds at once, against Bullet's default of 4,096 of each
// (about 5 MB made and written through for every world). Past the pool Bullet takes the heap.
inline btDefaultCollisionConstructionInfo CourseSizedPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}

// Decides which overlapping pairs are worth a narrow-phase test (see PhysicsWorld.h).
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

// Bullet's world with two of its walks over every collision object a step cut to the bodies
// that are not static. Bullet puts a static body to sleep as it is added and nothing here wakes
// one (it cannot be woken without force, and the wake and sleep calls leave static bodies
// alone), so those walks did nothing for the course's many static bodies.
class StepWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  void updateAabbs() override;

 protected:
  void saveKinematicState(btScalar timeStep) override;

 private:
  btAlignedObjectArray<btCollisionObject*> awake_;
};

}  // namespace physics_detail

struct PhysicsWorld::Impl {
  explicit Impl(const WorldDef& def);
  ~Impl();

  physics_detail::Body& Get(BodyId id);
  const physics_detail::Body& Get(BodyId id) const;
  BodyId IdOf(uint32_t index) const { return {index, bodies[index].generation}; }

  // Body building (PhysicsWorldBodies.cpp).
  void Build(uint32_t index);                                    // makes the Bullet objects from def and shapes
  void Unbuild(physics_detail::Body& b, bool keepMain = false);  // removes and frees them
  void Rebuild(uint32_t index);                                  // keeps pose, velocities and the main Bullet body
  void ApplyMassProperties(physics_detail::Body& b);
  btTransform BodyPose(const physics_detail::Body& b) const;
  void PlaceBody(physics_detail::Body& b, const btTransform& pose, bool resetInterpolation);

  // Stepping (PhysicsWorld.cpp).
  void RunStep(float fraction);
  void GatherContacts();
  // Where a shape key lives now, as a convex shape and its world transform.
  bool Locate(uint64_t key, BodyId hint, const btConvexShape*& shape, btTransform& transform) const;
  float ShapeDistance(uint64_t keyA, BodyId bodyA, uint64_t keyB, BodyId bodyB) const;
  glm::vec3 MeetingVelocity(const physics_detail::Body& b) const;
  void SyncCompanion(physics_detail::Body& b, bool updateBounds);
  void FinishSteps(int stepsRun);  // drops what the steps consumed

  WorldDef def;
  physics_detail::PairFilter pairFilter;
  btDefaultCollisionConfiguration configuration{physics_detail::CourseSizedPools()};
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  physics_detail::StepWorld world{&dispatcher, &broadphase, &solver, &configuration};

  std::vector<physics_detail::Body> bodies;
  std::vector<uint32_t> freeSlots;
  size_t liveCount = 0;
  std::vector<uint32_t> targets;  // bodies with a kinematic move pending
  std::vector<uint32_t> forced;   // bodies with forces pending
  std::vector<uint32_t> withCompanion;
  // For RaycastNear: every Bullet object of a body that is not static, and a count of the
  // changes to the static set (a static body built, removed or placed).
  std::vector<btCollisionObject*> movers;
  uint64_t staticEpoch = 1;
  uint64_t nextAutoKey = uint64_t{1} << 62;

  double accumulator = 0.0;
  uint64_t steps = 0;
  physics_detail::ContactTracker tracker;
  std::vector<physics_detail::ContactSample> samples;
  std::vector<ContactEvent> events;
};

}  // namespace engine
