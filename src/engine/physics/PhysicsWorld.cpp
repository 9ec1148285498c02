/*
 * Runs a Bullet rigid-body world in fixed steps and answers contact and ray queries about it.
 * Advance turns frame time into whole steps. RunStep feeds pending kinematic targets and forces to
 * Bullet, steps it and collects the contacts, and FinishSteps then clears the pending lists.
 * Contacts go as keyed samples to the tracker, whose begin and end events wait in one list until
 * TakeEvents. A Bullet object is tied to its body by the slot number in its user index, and BodyOf
 * and KeyOf turn an object back into a handle and a shape key. Ray and sweep queries share one
 * filter and report through the same RayHit.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsAssert.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

using physics_detail::Body;
using physics_detail::kSensorBit;
using physics_detail::kTypeMask;
using physics_detail::ToBt;
using physics_detail::ToGlm;

WorldDef DefaultWorldDef() { return WorldDef{}; }
BodyDef DefaultBodyDef() { return BodyDef{}; }
ShapeDef DefaultShapeDef() { return ShapeDef{}; }

namespace physics_detail {

// Bullet asks this instead of comparing collision groups and masks, so those have no effect on
// pairs here. The first user index holds the body's slot, the second its type bits plus the sensor
// bit.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
  if (a->getUserIndex() == b->getUserIndex()) return false;  // a body and its own sensors
  const int ca = a->getUserIndex2(), cb = b->getUserIndex2();
  const auto ta = static_cast<BodyType>(ca & kTypeMask), tb = static_cast<BodyType>(cb & kTypeMask);
  if (ta == BodyType::Dynamic || tb == BodyType::Dynamic) return true;
  const bool sensor = ((ca | cb) & kSensorBit) != 0;
  // Reached only when neither side is dynamic. A static sensor and a kinematic box pass, as do two
  // kinematic bodies of which one is a sensor; a static sensor over a static box is refused.
  return sensor && !(ta == BodyType::Static && tb == BodyType::Static);
}

// Walks only the non-static bodies instead of all collision objects, so the cost does not grow
// with the static scenery. Whoever moves a static body must therefore refresh its box itself.
void StepWorld::updateAabbs() {
  if (m_forceUpdateAllAabbs) return btDiscreteDynamicsWorld::updateAabbs();
  // In the world's own order, as Bullet's walk meets them: the broadphase's tree, and so the
  // order of the pairs and of their contacts, follows the order of the updates.
  awake_.resize(0);
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
    if (m_nonStaticRigidBodies[i]->isActive()) awake_.push_back(m_nonStaticRigidBodies[i]);
  // Insertion sort by index in the world's array. The list of non-static bodies can have another
  // order than that array once bodies have been removed, and the sort is cheap while the two
  // mostly agree.
  for (int i = 1; i < awake_.size(); ++i)
    for (int j = i; j > 0 && awake_[j - 1]->getWorldArrayIndex() > awake_[j]->getWorldArrayIndex(); --j)
      awake_.swap(j - 1, j);
  for (int i = 0; i < awake_.size(); ++i) updateSingleAabb(awake_[i]);
}

// Bullet compares a kinematic body's pose with its interpolation pose here and takes the velocity
// from the difference over timeStep. It runs at the start of a step, so targets must be placed
// before stepSimulation.
void StepWorld::saveKinematicState(btScalar timeStep) {
  // Each body's own: the order does not matter.
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject()) body->saveKinematicState(timeStep);
  }
}

}  // namespace physics_detail

PhysicsWorld::Impl::Impl(const WorldDef& d)
    : def(d), tracker(d.beginDistance, d.endDistance, std::max(1, d.endGraceSteps)) {
  PHYSICS_ASSERT_FINITE(def.gravity);
  PHYSICS_ASSERT_FINITE(def.fixedTimeStep);
  PHYSICS_ASSERT(def.fixedTimeStep > 0.0f, "the fixed time step must be positive");
  world.setGravity(ToBt(def.gravity));
  // At least one iteration: with none the solver would not resolve contacts.
  world.getSolverInfo().m_numIterations = std::max(1, def.solverIterations);
  world.getPairCache()->setOverlapFilterCallback(&pairFilter);
  // Static bodies are many and still; their boxes are refreshed only when one is moved.
  world.setForceUpdateAllAabbs(false);
}

// Runs while the world member still exists, since members are destroyed only after this body has
// finished.
PhysicsWorld::Impl::~Impl() {
  for (Body& b : bodies)
    if (b.alive) Unbuild(b);
}

// The one gate from a handle to its body. The index is checked first, so the later tests never
// read past the slots; the generation then refuses an id whose slot was reused.
Body& PhysicsWorld::Impl::Get(BodyId id) {
  PHYSICS_ASSERT(id.index < bodies.size() && bodies[id.index].alive && bodies[id.index].generation == id.generation,
                 "the body id is null or stale: its body was destroyed; check IsValid() first");
  return bodies[id.index];
}

// Borrows the non-const version so the check exists once; that version changes nothing.
const Body& PhysicsWorld::Impl::Get(BodyId id) const { return const_cast<Impl*>(this)->Get(id); }

// One fixed step. The order matters: poses and forces go in first, companions follow the new
// poses, velocities are noted before the solver changes them, and contacts are read afterwards.
// The fraction says how far along its move a kinematic body should be at the end of this step.
void PhysicsWorld::Impl::RunStep(float fraction) {
  for (uint32_t index : targets) {
    Body& b = bodies[index];
    if (!b.hasTarget) continue;
    btTransform pose = b.target;
    // Interpolates from the pose where the move began, not from the last step's pose, so rounding
    // does not add up. With 4 steps the fractions are 0.25, 0.5, 0.75 and 1; the last uses the
    // target itself and lands on it exactly.
    if (fraction < 1.0f) {
      pose.setOrigin(b.targetFrom.getOrigin().lerp(b.target.getOrigin(), fraction));
      pose.setRotation(b.targetFrom.getRotation().slerp(b.target.getRotation(), fraction));
    }
    // No interpolation reset: Bullet derives the body's velocity from this move.
    PlaceBody(b, pose, false);
  }
  // Applied again in each step because Bullet clears the accumulated forces at the end of
  // stepSimulation. That is how one AddForce lasts over a whole Advance.
  for (uint32_t index : forced) {
    Body& b = bodies[index];
    if (!b.hasForce) continue;
    b.main->applyCentralForce(b.force);
    b.main->applyTorque(b.torque);
  }
  for (uint32_t index : withCompanion) SyncCompanion(bodies[index], false);
  // Contacts report the velocities that met, not the ones the solver leaves behind.
  btAlignedObjectArray<btRigidBody*>& moving = world.getNonStaticRigidBodies();
  // The forces above are only accumulated so far, so this is still the velocity from before the
  // step. Companions can be in this list too and are skipped by the pointer test. The user index
  // is used unchecked, so each rigid body in the world must carry a valid slot number.
  for (int i = 0; i < moving.size(); ++i) {
    Body& b = bodies[static_cast<size_t>(moving[i]->getUserIndex())];
    if (moving[i] == b.main.get()) b.velocityBeforeStep = moving[i]->getLinearVelocity();
  }
  // With 0 as the substep limit Bullet simulates the given time as one step and keeps no time of
  // its own. The remainder lives only in Advance's accumulator.
  world.stepSimulation(def.fixedTimeStep, 0, def.fixedTimeStep);
  ++steps;
  GatherContacts();
}

// Places the companion from the main body's pose. Setting the interpolation pose as well leaves no
// difference from which Bullet could derive a velocity. Before a step updateBounds is false, as
// the step refreshes the boxes of awake non-static bodies; between frames nobody else would.
void PhysicsWorld::Impl::SyncCompanion(Body& b, bool updateBounds) {
  const btTransform t = BodyPose(b) * b.companionOffset;
  b.companion->setWorldTransform(t);
  b.companion->setInterpolationWorldTransform(t);
  if (updateBounds) world.updateSingleAabb(b.companion.get());
}

// A dynamic body that hits a wall at 10 m/s may be at rest after the solver, yet its contact
// should report 10, hence the saved velocity. The main object is read even when the companion made
// the contact.
glm::vec3 PhysicsWorld::Impl::MeetingVelocity(const Body& b) const {
  if (b.type == BodyType::Dynamic) return ToGlm(b.velocityBeforeStep);
  return ToGlm(b.main->getLinearVelocity());  // kinematic: derived from this step's move
}

// Turns Bullet's contact points into samples ordered by key and gives them to the tracker. Several
// points of one shape pair give several samples; joining them is left to the tracker.
void PhysicsWorld::Impl::GatherContacts() {
  samples.clear();
  auto keyOf = [&](const btCollisionObject* o, int child) -> uint64_t {
    const Body& b = bodies[static_cast<size_t>(o->getUserIndex())];
    const std::vector<uint64_t>& keys = o == b.main.get() ? b.mainKeys : b.companionKeys;
    if (keys.empty()) return 0;
    // In a compound the child index selects the key, so the key list must stay in the order of the
    // children. An index outside the list falls back to the first key.
    if (child >= 0 && static_cast<size_t>(child) < keys.size()) return keys[static_cast<size_t>(child)];
    return keys.front();
  };
  const int count = dispatcher.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    // A manifold can exist while only the bounding boxes overlap; without points there is no
    // contact to report.
    if (points == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    const auto i0 = static_cast<uint32_t>(o0->getUserIndex());
    const auto i1 = static_cast<uint32_t>(o1->getUserIndex());
    const glm::vec3 v0 = MeetingVelocity(bodies[i0]);
    const glm::vec3 v1 = MeetingVelocity(bodies[i1]);
    for (int j = 0; j < points; ++j) {
      const btManifoldPoint& p = m->getContactPoint(j);
      physics_detail::ContactSample s;
      s.keyA = keyOf(o0, p.m_index0);
      s.keyB = keyOf(o1, p.m_index1);
      // Key 0 means the shape cannot be named, so such a point cannot form a pair.
      if (s.keyA == 0 || s.keyB == 0) continue;
      s.bodyA = IdOf(i0);
      s.bodyB = IdOf(i1);
      s.distance = p.getDistance();
      s.point = 0.5f * (ToGlm(p.getPositionWorldOnA()) + ToGlm(p.getPositionWorldOnB()));
      s.normal = ToGlm(p.m_normalWorldOnB);
      s.relativeVelocity = v1 - v0;
      // Ordering the keys gives a pair one identity whichever way Bullet lists its bodies. The
      // normal and velocity must flip with them: with keys 9 and 4, and object 0 moving at +5 on X
      // towards a resting object 1, v1 - v0 is -5. After the swap object 0 is B, and B minus A is
      // +5. The point is a midpoint and the distance has no direction, so both stay.
      if (s.keyB < s.keyA) {
        std::swap(s.keyA, s.keyB);
        std::swap(s.bodyA, s.bodyB);
        s.normal = -s.normal;
        s.relativeVelocity = -s.relativeVelocity;
      }
      samples.push_back(s);
    }
  }
  tracker.Update(
      samples, [this](uint64_t a, BodyId ba, uint64_t b, BodyId bb) { return ShapeDistance(a, ba, b, bb); }, events);
}

// Finds the convex shape with this key and its world pose. Use the outputs only when it returns
// true: transform may already have been written on a failure.
bool PhysicsWorld::Impl::Locate(uint64_t key, BodyId hint, const btConvexShape*& shape, btTransform& transform) const {
  auto search = [&](const Body& b) {
    for (const auto& [object, keys] :
         {std::pair{b.main.get(), &b.mainKeys}, std::pair{b.companion.get(), &b.companionKeys}}) {
      auto it = std::find(keys->begin(), keys->end(), key);
      if (!object || it == keys->end()) continue;
      const btCollisionShape* s = object->getCollisionShape();
      transform = object->getWorldTransform();
      // The position of the key in the list is also the child's index: the third key means child
      // 2. The child's pose is relative to the compound, so it is multiplied onto the object's
      // pose.
      if (s->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(s);
        const int child = static_cast<int>(it - keys->begin());
        transform = transform * compound->getChildTransform(child);
        s = compound->getChildShape(child);
      }
      if (!s->isConvex()) return false;
      shape = static_cast<const btConvexShape*>(s);
      return true;
    }
    return false;
  };
  // The hint avoids a scan of all bodies. Its generation is compared too, so a reused slot is not
  // mistaken for the old body and a stale hint just leads to the scan below.
  if (hint.index < bodies.size() && bodies[hint.index].alive && bodies[hint.index].generation == hint.generation &&
      search(bodies[hint.index]))
    return true;
  for (const Body& b : bodies)  // the key moved to another body: rare
    if (b.alive && search(b)) return true;
  return false;
}

// Gap between two shapes at their present poses, negative when they overlap, which is what the
// penetration solver is for. A shape that no longer exists counts as very far away, so a pair that
// lost one does not look close.
float PhysicsWorld::Impl::ShapeDistance(uint64_t keyA, BodyId bodyA, uint64_t keyB, BodyId bodyB) const {
  const btConvexShape* a = nullptr;
  const btConvexShape* b = nullptr;
  btGjkPairDetector::ClosestPointInput input;
  if (!Locate(keyA, bodyA, a, input.m_transformA) || !Locate(keyB, bodyB, b, input.m_transformB)) return BT_LARGE_FLOAT;
  btVoronoiSimplexSolver simplex;
  btGjkEpaPenetrationDepthSolver penetration;
  btGjkPairDetector gjk(a, b, &simplex, &penetration);
  btPointCollector result;
  gjk.getClosestPoints(input, result, nullptr);
  return result.m_hasResult ? result.m_distance : BT_LARGE_FLOAT;
}

PhysicsWorld::PhysicsWorld(const WorldDef& def) : impl_(std::make_unique<Impl>(def)) {}
// Defined here because unique_ptr needs the complete Impl type to delete it, and the public header
// only declares it.
PhysicsWorld::~PhysicsWorld() = default;

// Returns the number of steps run. A time of zero or less adds nothing to the accumulator, though
// a step already due could still run.
int PhysicsWorld::Advance(float gameDeltaTime) {
  PHYSICS_ASSERT_FINITE(gameDeltaTime);
  Impl& w = *impl_;
  if (gameDeltaTime > 0.0f) w.accumulator += gameDeltaTime;
  const double step = w.def.fixedTimeStep;
  // The epsilon absorbs float rounding of frame times that are whole multiples of the step.
  const auto due = static_cast<int64_t>(std::floor((w.accumulator + 1e-9) / step));
  // With 1/120 s steps and an empty accumulator, 0.03 s makes 3.6 steps: 3 run and about 0.005 s
  // stays. With 0.11 s, 13 are due but only 8 run at the default limit.
  const int n = static_cast<int>(std::min<int64_t>(due, std::max(0, w.def.maxStepsPerAdvance)));
  // Subtracts the steps that were due, not those that ran; otherwise the dropped ones would return
  // in the next call. The epsilon may count a step slightly early, and the clamp keeps that from
  // leaving a negative remainder.
  w.accumulator = std::max(0.0, w.accumulator - static_cast<double>(due) * step);

  // When n is 0 the loop body never runs, so there is no division by zero.
  for (int k = 1; k <= n; ++k) w.RunStep(static_cast<float>(k) / static_cast<float>(n));
  w.FinishSteps(n);
  return n;
}

// Leaves the accumulator alone, so it does not shift the timing of later Advance calls. Kinematic
// targets are reached within this single step.
void PhysicsWorld::Step() {
  impl_->RunStep(1.0f);
  impl_->FinishSteps(1);
}

// Must follow the last RunStep of an Advance: clearing earlier would cut a move or a force short.
// The flags and the lists are emptied together.
void PhysicsWorld::Impl::FinishSteps(int stepsRun) {
  if (stepsRun == 0) {
    // Time stands still: kinematic moves still land, as a teleport without velocity.
    for (uint32_t index : targets)
      if (bodies[index].hasTarget) PlaceBody(bodies[index], bodies[index].target, true);
  }
  for (uint32_t index : targets) bodies[index].hasTarget = false;
  targets.clear();
  // Forces last for one Advance whatever its step count, so after an Advance of no steps they are
  // cleared unapplied.
  for (uint32_t index : forced) {
    Body& b = bodies[index];
    b.hasForce = false;
    b.force = b.torque = btVector3(0, 0, 0);
  }
  forced.clear();
  // Sensors riding on a body follow its last pose, for queries between frames.
  for (uint32_t index : withCompanion) SyncCompanion(bodies[index], true);
}

float PhysicsWorld::fixedTimeStep() const { return impl_->def.fixedTimeStep; }
uint64_t PhysicsWorld::stepCount() const { return impl_->steps; }

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
  PHYSICS_ASSERT_FINITE(gravity);
  impl_->def.gravity = gravity;
  impl_->world.setGravity(ToBt(gravity));
  // Bullet keeps gravity per body, and the world's setter passes it on only to active ones. This
  // loop reaches the sleeping bodies and wakes them; otherwise a resting body would ignore the
  // change until something touched it.
  for (Body& b : impl_->bodies)
    if (b.alive && b.type == BodyType::Dynamic && b.def.useGravity) {
      b.main->setGravity(ToBt(gravity));
      b.main->activate(true);
    }
}

glm::vec3 PhysicsWorld::gravity() const { return impl_->def.gravity; }

namespace {

// Whether the filter's accept takes any shape of the object: the others are skipped before any
// narrow-phase test (a sweep's box overlaps the ground's bounds all the time).
bool AnyShapeAccepted(const PhysicsWorld& world, const btCollisionObject* o, const RayFilter& filter) {
  if (!filter.accept) return true;
  const btCollisionShape* shape = o->getCollisionShape();
  if (shape && shape->isCompound()) {
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    // One accepted child is enough to let the compound through. The child really struck is checked
    // again in addSingleResult.
    for (int i = 0; i < compound->getNumChildShapes(); ++i)
      if (filter.accept(world.KeyOf(o, i))) return true;
    return false;
  }
  return filter.accept(world.KeyOf(o, -1));
}

// Whether a ray or a sweep under `filter` may touch `o` at all: sensors, the ignored body and
// objects without an accepted shape are passed over before the narrow phase.
bool FilterLetsThrough(const PhysicsWorld& world, const btCollisionObject* o, const RayFilter& filter, bool ignoring) {
  if (!filter.hitSensors && (o->getUserIndex2() & kSensorBit)) return false;
  // Only the slot is compared, so ignoring must come from IsValid. A default id has index 0 and
  // would hide whatever lives in slot 0, and a stale id would hide the slot's new owner. A
  // companion shares its body's index and is ignored with it.
  if (ignoring && static_cast<uint32_t>(o->getUserIndex()) == filter.ignore.index) return false;
  return AnyShapeAccepted(world, o, filter);
}

// Closest hit that honours the RayFilter and remembers which compound child it struck.
struct FilteredRayCallback : btCollisionWorld::ClosestRayResultCallback {
  FilteredRayCallback(const PhysicsWorld& w, const btVector3& from, const btVector3& to, const RayFilter& f,
                      bool ignoreValid)
      : ClosestRayResultCallback(from, to), world(w), filter(f), ignoring(ignoreValid) {
    // Bullet's default ray test against convex shapes loses precision with the shape's
    // size (centimetres on a ground box hundreds of metres wide); the GJK cast is exact,
    // and car wheels standing on such rays would otherwise chatter.
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!FilterLetsThrough(world, o, filter, ignoring)) return false;
    // Only for an object whose own shape is a box; boxes inside a compound go through Bullet.
    if (o->getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) return true;
    // A lone box (the static course's colliders, the ground) is met here, exactly and without
    // Bullet's iterative convex cast: the wheels cast four rays a step over them.
    const_cast<FilteredRayCallback*>(this)->HitBox(o);
    // The hit, if any, is already recorded, so false keeps Bullet from testing the box a second
    // time.
    return false;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // Bullet puts the child index of a compound in m_triangleIndex. For a lone convex shape there
    // is no shape info, and -1 makes KeyOf take the first key.
    const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    // Returning the unchanged fraction leaves the ray at its current length, so it goes on to
    // shapes behind the refused one.
    if (filter.accept && !filter.accept(world.KeyOf(r.m_collisionObject, index))) return m_closestHitFraction;
    child = index;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }

  // The ray against a box in the box's frame (slabs): a hit where the ray enters it from
  // outside, as Bullet's cast reports it; a ray starting inside meets nothing.
  void HitBox(const btCollisionObject* o) {
    const auto* box = static_cast<const btBoxShape*>(o->getCollisionShape());
    const btTransform& frame = o->getWorldTransform();
    // In the box's own frame the faces are aligned with the axes and centred on the origin,
    // whatever the box's rotation.
    const btVector3 from = frame.invXform(m_rayFromWorld), to = frame.invXform(m_rayToWorld);
    const btVector3 half = box->getHalfExtentsWithMargin();
    // Fractions of the ray: 0 is its start, 1 its end. The ray is inside the box between the
    // latest entry and the earliest exit over the three axes.
    double enter = -1.0, exit = 1.0;
    int axis = -1;
    double sign = 0.0;
    for (int i = 0; i < 3; ++i) {
      const double a = from[i], d = static_cast<double>(to[i]) - a, h = half[i];
      // Parallel to this pair of faces: outside them the ray can never enter, between them they
      // set no limit. This also avoids dividing by zero.
      if (d == 0.0) {
        if (a < -h || a > h) return;
        continue;
      }
      // For a half size of 1 and a ray from y = 3 to y = -1, d is -4, so t0 is 1 and t1 is 0.5.
      // They are swapped, the ray enters at 0.5 through the +Y face, and the hit is at y = 1.
      double t0 = (-h - a) / d, t1 = (h - a) / d;
      double facing = -1.0;  // the face the ray enters through: the -h one while d > 0
      if (t0 > t1) {
        std::swap(t0, t1);
        facing = 1.0;
      }
      if (t0 > enter) {
        enter = t0;
        axis = i;
        sign = facing;
      }
      exit = std::min(exit, t1);
      if (enter > exit) return;
    }
    // A start inside the box gives a negative entry and so no hit. The last test is needed because
    // the base callback takes over what it is given without comparing it to the nearest hit so
    // far.
    if (axis < 0 || enter < 0.0 || enter > 1.0 || enter >= m_closestHitFraction) return;
    btVector3 normal(0, 0, 0);
    normal[axis] = static_cast<btScalar>(sign);
    // The normal is turned to world space here, which is why true is passed below.
    btCollisionWorld::LocalRayResult hit(o, nullptr, frame.getBasis() * normal, static_cast<btScalar>(enter));
    addSingleResult(hit, true);
  }

  const PhysicsWorld& world;
  RayFilter filter;
  bool ignoring;
  int child = -1;
};

std::optional<RayHit> RayHitOf(const PhysicsWorld& world, const FilteredRayCallback& cb, float maxDistance) {
  if (!cb.hasHit()) return std::nullopt;
  RayHit hit;
  hit.point = ToGlm(cb.m_hitPointWorld);
  hit.normal = glm::normalize(ToGlm(cb.m_hitNormalWorld));
  // The fraction can be scaled directly because the callers make the ray exactly maxDistance long:
  // 0.25 of a 20 m ray is 5 m.
  hit.distance = cb.m_closestHitFraction * maxDistance;
  hit.body = world.BodyOf(cb.m_collisionObject);
  hit.key = world.KeyOf(cb.m_collisionObject, cb.child);
  return hit;
}

// The same filter for a swept box.
struct FilteredSweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  FilteredSweepCallback(const PhysicsWorld& w, const btVector3& from, const btVector3& to, const RayFilter& f,
                        bool ignoreValid)
      : ClosestConvexResultCallback(from, to), world(w), filter(f), ignoring(ignoreValid) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return FilterLetsThrough(world, static_cast<const btCollisionObject*>(proxy->m_clientObject), filter, ignoring);
  }

  // As with rays, a refused shape returns the current fraction so the sweep continues past it.
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    // A shape overlapping the box where it starts (the car's own neighbour) is not ahead of it.
    if (r.m_hitFraction <= 0.0f) return m_closestHitFraction;
    if (filter.accept && !filter.accept(world.KeyOf(r.m_hitCollisionObject, index))) return m_closestHitFraction;
    child = index;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }

  const PhysicsWorld& world;
  RayFilter filter;
  bool ignoring;
  int child = -1;
};

}  // namespace

std::optional<RayHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                            const RayFilter& filter) const {
  PHYSICS_ASSERT_FINITE(origin);
  PHYSICS_ASSERT_FINITE(direction);
  PHYSICS_ASSERT_FINITE(maxDistance);
  const float length = glm::length(direction);
  if (length <= 0.0f || maxDistance <= 0.0f) return std::nullopt;
  // Normalises here, so the length of direction does not matter: (0, -2, 0) with maxDistance 4
  // ends 4 m below the origin.
  const glm::vec3 to = origin + direction / length * maxDistance;
  FilteredRayCallback cb(*this, ToBt(origin), ToBt(to), filter, IsValid(filter.ignore));
  impl_->world.rayTest(cb.m_rayFromWorld, cb.m_rayToWorld, cb);
  return RayHitOf(*this, cb, maxDistance);
}

namespace {

// Collects the static objects whose boxes meet the query box. Kinematic bodies lack the static
// flag and are left out. Returning true keeps the broadphase walk going.
struct GatherStatics : btBroadphaseAabbCallback {
  explicit GatherStatics(std::vector<const btCollisionObject*>& o) : out(o) {}
  bool process(const btBroadphaseProxy* proxy) override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o->getCollisionFlags() & btCollisionObject::CF_STATIC_OBJECT) out.push_back(o);
    return true;
  }
  std::vector<const btCollisionObject*>& out;
};

bool Overlaps(const btBroadphaseProxy* p, const btVector3& lo, const btVector3& hi) {
  return p && TestAabbAgainstAabb2(p->m_aabbMin, p->m_aabbMax, lo, hi);
}

}  // namespace

// The gathered object pointers are used only while the static epoch matches, so a change to the
// static set must raise that epoch, or near could hold pointers to destroyed objects.
std::optional<RayHit> PhysicsWorld::RaycastNear(RayNeighbourhood& near, float reach, const glm::vec3& origin,
                                                const glm::vec3& direction, float maxDistance,
                                                const RayFilter& filter) const {
  PHYSICS_ASSERT_FINITE(origin);
  PHYSICS_ASSERT_FINITE(direction);
  PHYSICS_ASSERT_FINITE(maxDistance);
  PHYSICS_ASSERT_FINITE(reach);
  const float length = glm::length(direction);
  if (length <= 0.0f || maxDistance <= 0.0f) return std::nullopt;
  const glm::vec3 to = origin + direction / length * maxDistance;
  const glm::vec3 lo = glm::min(origin, to), hi = glm::max(origin, to);
  Impl& w = *impl_;
  // A fresh neighbourhood has max below min, so no ray fits in it and the first call gathers even
  // if the epochs happen to be equal.
  if (near.staticEpoch != w.staticEpoch || glm::any(glm::lessThan(lo, near.min)) ||
      glm::any(glm::greaterThan(hi, near.max))) {
    // The box is the ray's bounds grown by reach: a ray from y = 1 to y = 0 with a reach of 3
    // keeps y from -3 to 4. A negative reach counts as 0, so the ray itself is still covered.
    near.min = lo - glm::vec3(std::max(reach, 0.0f));
    near.max = hi + glm::vec3(std::max(reach, 0.0f));
    near.staticEpoch = w.staticEpoch;
    near.statics.clear();
    GatherStatics gather(near.statics);
    w.broadphase.aabbTest(ToBt(near.min), ToBt(near.max), gather);
    ++near.gathers;
  }
  // What Bullet's rayTest does for each object whose bounds the ray meets, over fewer objects.
  FilteredRayCallback cb(*this, ToBt(origin), ToBt(to), filter, IsValid(filter.ignore));
  const btTransform from(btMatrix3x3::getIdentity(), cb.m_rayFromWorld),
      end(btMatrix3x3::getIdentity(), cb.m_rayToWorld);
  const btVector3 rayLo = ToBt(lo), rayHi = ToBt(hi);
  auto test = [&](const btCollisionObject* o) {
    btBroadphaseProxy* proxy = const_cast<btCollisionObject*>(o)->getBroadphaseHandle();
    // The order counts: needsCollision comes last because for a lone box it also performs the test
    // and records the hit. At fraction 0 nothing can be nearer.
    if (cb.m_closestHitFraction == 0.0f || !Overlaps(proxy, rayLo, rayHi) || !cb.needsCollision(proxy)) return;
    btCollisionWorld::rayTestSingle(from, end, const_cast<btCollisionObject*>(o), o->getCollisionShape(),
                                    o->getWorldTransform(), cb);
  };
  // Both loops share one callback, so a hit on a static shape already shortens the ray for the
  // moving ones.
  for (const btCollisionObject* o : near.statics) test(o);
  for (const btCollisionObject* o : w.movers) test(o);
  return RayHitOf(*this, cb, maxDistance);
}

std::optional<RayHit> PhysicsWorld::BoxCast(const glm::vec3& halfExtents, const glm::quat& rotation,
                                            const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                            const RayFilter& filter) const {
  PHYSICS_ASSERT_FINITE(halfExtents);
  PHYSICS_ASSERT_FINITE(origin);
  PHYSICS_ASSERT_FINITE(direction);
  PHYSICS_ASSERT_FINITE(maxDistance);
  const float length = glm::length(direction);
  if (length <= 0.0f || maxDistance <= 0.0f) return std::nullopt;
  // A side of zero or less is raised to 1 mm, so the swept shape always has volume.
  btBoxShape box(ToBt(glm::max(halfExtents, glm::vec3(1e-3f))));
  // Bullet's box keeps its outer size when the margin changes; without one its corners are not
  // rounded in the sweep.
  box.setMargin(0.0f);
  const btQuaternion turn = ToBt(rotation);
  const glm::vec3 to = origin + direction / length * maxDistance;
  // The same rotation at both ends: the box slides without turning.
  const btTransform from(turn, ToBt(origin)), end(turn, ToBt(to));
  FilteredSweepCallback cb(*this, from.getOrigin(), end.getOrigin(), filter, IsValid(filter.ignore));
  impl_->world.convexSweepTest(&box, from, end, cb);
  if (!cb.hasHit()) return std::nullopt;
  RayHit hit;
  hit.point = ToGlm(cb.m_hitPointWorld);
  hit.normal = glm::normalize(ToGlm(cb.m_hitNormalWorld));
  hit.distance = cb.m_closestHitFraction * maxDistance;
  hit.body = BodyOf(cb.m_hitCollisionObject);
  hit.key = KeyOf(cb.m_hitCollisionObject, cb.child);
  return hit;
}

// Swapping empties the world's list, so an event is handed out once.
std::vector<ContactEvent> PhysicsWorld::TakeEvents() {
  std::vector<ContactEvent> out;
  out.swap(impl_->events);
  return out;
}

// The ends go into the list that TakeEvents empties, so they arrive with its next call.
void PhysicsWorld::EndContacts(std::span<const uint64_t> keys) { impl_->tracker.EndPairsWith(keys, impl_->events); }

bool PhysicsWorld::IsTouching(uint64_t keyA, uint64_t keyB) const { return impl_->tracker.IsTouching(keyA, keyB); }

btDiscreteDynamicsWorld& PhysicsWorld::bullet() { return impl_->world; }

btRigidBody* PhysicsWorld::BulletBody(BodyId id) { return impl_->Get(id).main.get(); }

BodyId PhysicsWorld::BodyOf(const btCollisionObject* object) const {
  if (!object || object->getUserIndex() < 0) return {};
  const auto index = static_cast<uint32_t>(object->getUserIndex());
  if (index >= impl_->bodies.size()) return {};
  const Body& b = impl_->bodies[index];
  // The pointer comparison matters because bullet() lets others add objects, whose user index
  // could happen to equal a live slot. Such an object yields a null id.
  if (!b.alive || (object != b.main.get() && object != b.companion.get())) return {};
  return impl_->IdOf(index);
}

// Returns 0 for an object without a live body or without keys. An index outside the list, such as
// -1 for a lone shape, gives the first key.
uint64_t PhysicsWorld::KeyOf(const btCollisionObject* object, int childIndex) const {
  const BodyId id = BodyOf(object);
  if (id.IsNull()) return 0;
  const Body& b = impl_->bodies[id.index];
  const std::vector<uint64_t>& keys = object == b.main.get() ? b.mainKeys : b.companionKeys;
  if (keys.empty()) return 0;
  if (childIndex >= 0 && static_cast<size_t>(childIndex) < keys.size()) return keys[static_cast<size_t>(childIndex)];
  return keys.front();
}

// Covers the main objects of live bodies in slot order. Equal states in different slots hash
// differently, because the slot number is mixed in.
uint64_t PhysicsWorld::StateHash() const {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  auto mix = [&](const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
  };
  for (uint32_t i = 0; i < impl_->bodies.size(); ++i) {
    const Body& b = impl_->bodies[i];
    if (!b.alive) continue;
    const btTransform& t = b.main->getWorldTransform();
    const btQuaternion q = t.getRotation();
    // Thirteen floats in a plain array have no padding between them, so no undefined bytes enter
    // the hash. Values are compared by their bits: 0.0 and -0.0 count as different.
    const float values[] = {t.getOrigin().x(),
                            t.getOrigin().y(),
                            t.getOrigin().z(),
                            q.x(),
                            q.y(),
                            q.z(),
                            q.w(),
                            b.main->getLinearVelocity().x(),
                            b.main->getLinearVelocity().y(),
                            b.main->getLinearVelocity().z(),
                            b.main->getAngularVelocity().x(),
                            b.main->getAngularVelocity().y(),
                            b.main->getAngularVelocity().z()};
    mix(&i, sizeof i);
    mix(values, sizeof values);
  }
  return h;
}

}  // namespace engine
