// PhysicsWorld: making, rebuilding and tuning bodies.
#include <algorithm>
#include <cmath>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsAssert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

using physics_detail::Body;
using physics_detail::kSensorBit;
using physics_detail::ToBt;
using physics_detail::ToGlm;

namespace {

// CreateBody runs this before it claims a slot. Mass is only held above 0 for a dynamic body,
// because Build hands Bullet a mass of 0 for the other types; SetType repeats the check when such
// a body turns dynamic.
void AssertFinite(const BodyDef& def) {
  PHYSICS_ASSERT_FINITE(def.position);
  PHYSICS_ASSERT_FINITE(def.rotation);
  PHYSICS_ASSERT_FINITE(def.linearVelocity);
  PHYSICS_ASSERT_FINITE(def.angularVelocity);
  PHYSICS_ASSERT_FINITE(def.mass);
  PHYSICS_ASSERT_FINITE(def.linearDamping);
  PHYSICS_ASSERT_FINITE(def.angularDamping);
  PHYSICS_ASSERT_FINITE(def.friction);
  PHYSICS_ASSERT_FINITE(def.restitution);
  PHYSICS_ASSERT_FINITE(def.centerOfMass);
  PHYSICS_ASSERT(def.type != BodyType::Dynamic || def.mass > 0.0f, "a dynamic body needs a mass above 0");
}

// Normalises a rotation. A zero-length quaternion becomes the identity instead of dividing by
// zero, so a zeroed ShapeDef or BodyDef rotation means "not rotated".
glm::quat Unit(const glm::quat& q) {
  const float l = glm::length(q);
  return l > 0.0f ? q / l : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

btTransform ChildPose(const ShapeDef& s) { return ToBt(s.position, Unit(s.rotation)); }

// Diagonal of the inertia tensor per kilogram about `com`, summed over the shapes by volume.
btVector3 InertiaPerKg(const std::vector<ShapeDef>& shapes, const std::vector<size_t>& group, const glm::vec3& com,
                       float totalVolume) {
  glm::mat3 sum(0.0f);
  for (size_t i : group) {
    const physics_detail::ShapeMass m = physics_detail::ComputeShapeMass(shapes[i]);
    const glm::mat3 r = glm::mat3_cast(Unit(shapes[i].rotation));
    // Offset from the body's centre of mass to this shape's own centroid, in body axes. The
    // centroid is given in the shape's frame, so it is rotated before the shape's position is
    // added.
    const glm::vec3 d = shapes[i].position + r * m.centroid - com;
    // R * D * R^T turns the shape's diagonal tensor from its own axes into the body's.
    const glm::mat3 local = r *
                            glm::mat3(glm::vec3(m.inertiaPerKg.x, 0, 0), glm::vec3(0, m.inertiaPerKg.y, 0),
                                      glm::vec3(0, 0, m.inertiaPerKg.z)) *
                            glm::transpose(r);
    // Parallel axis theorem for one kilogram: a centroid 2 units up, d = (0, 2, 0), adds 4 about x
    // and z and nothing about y.
    const glm::mat3 shift = glm::dot(d, d) * glm::mat3(1.0f) - glm::outerProduct(d, d);
    // Weighting by share of volume treats all shapes as equally dense. The result is per kilogram
    // of the whole body, so callers only multiply it by the mass.
    sum += (m.volume / totalVolume) * (local + shift);
  }
  // Bullet takes the inertia as three diagonal values, so the off-diagonal terms are dropped. The
  // floor matters because Bullet reads an inertia of 0 as "cannot turn about this axis".
  constexpr float kFloor = 1e-6f;
  return {std::max(sum[0][0], kFloor), std::max(sum[1][1], kFloor), std::max(sum[2][2], kFloor)};
}

}  // namespace

// Undoes the offset PlaceBody and Build apply. With a centre of mass at (0, 1, 0) and an unrotated
// Bullet object at (0, 6, 0), the body itself is at (0, 5, 0).
btTransform PhysicsWorld::Impl::BodyPose(const Body& b) const {
  return b.main->getWorldTransform() * b.mainOffset.inverse();
}

// Takes a pose in the body frame and places both Bullet objects from it, each through its own
// offset. Without resetInterpolation the main object keeps its old interpolation transform, which
// Bullet compares with the new one to derive a kinematic body's velocity; with it, the move is a
// jump and the bounds are refreshed at once.
void PhysicsWorld::Impl::PlaceBody(Body& b, const btTransform& pose, bool resetInterpolation) {
  if (b.type == BodyType::Static) ++staticEpoch;
  const btTransform t = pose * b.mainOffset;
  b.main->setWorldTransform(t);
  if (resetInterpolation) {
    b.main->setInterpolationWorldTransform(t);
    world.updateSingleAabb(b.main.get());
  }
  if (b.companion) {
    const btTransform c = pose * b.companionOffset;
    b.companion->setWorldTransform(c);
    b.companion->setInterpolationWorldTransform(c);
    if (resetInterpolation) world.updateSingleAabb(b.companion.get());
  }
}

// Reads everything from b.type, b.def and b.shapes, so callers fill those first. Any earlier
// Bullet objects must already be out of the world through Unbuild. The vector of bodies must not
// grow while this runs, since b and def refer into it.
void PhysicsWorld::Impl::Build(uint32_t index) {
  Body& b = bodies[index];
  const BodyDef& def = b.def;
  // childShapes runs parallel to b.shapes: makeGroup uses the same index for both.
  b.childShapes.clear();
  std::vector<size_t> solid, sensors;
  for (size_t i = 0; i < b.shapes.size(); ++i) {
    b.childShapes.push_back(physics_detail::CreateShape(b.shapes[i]));
    (b.shapes[i].isSensor ? sensors : solid).push_back(i);
  }
  // With shapes solid, solid, sensor the main group is {0, 1} and the companion group {2}. With
  // sensors only, the main object carries them and there is no companion. With no shapes at all
  // the main group is empty and ends up as a compound without children.
  const bool onlySensors = solid.empty() && !sensors.empty();
  const std::vector<size_t>& mainGroup = solid.empty() ? sensors : solid;
  const std::vector<size_t> companionGroup = (!solid.empty() && !sensors.empty()) ? sensors : std::vector<size_t>{};

  // The Bullet frame of a dynamic body sits at its centre of mass.
  float volume = 0.0f;
  // Volume-weighted mean of the shape centroids. Volume 1 at x = 0 and volume 3 at x = 4 sum to
  // 12, and 12 / 4 puts the centre at x = 3. Companion sensors are left out, so they don't shift
  // the balance.
  glm::vec3 centroid(0.0f);
  for (size_t i : mainGroup) {
    const physics_detail::ShapeMass m = physics_detail::ComputeShapeMass(b.shapes[i]);
    volume += m.volume;
    centroid += m.volume * (b.shapes[i].position + Unit(b.shapes[i].rotation) * m.centroid);
  }
  // Bodies that aren't dynamic keep a centre of zero, so their compound's frame is the body frame.
  b.centerOfMass = glm::vec3(0.0f);
  if (b.type == BodyType::Dynamic)
    b.centerOfMass =
        def.automaticCenterOfMass ? (volume > 0.0f ? centroid / volume : glm::vec3(0.0f)) : def.centerOfMass;
  // Taken about the centre chosen above, so a centre set by hand changes the inertia too. A group
  // without volume gets a fixed non-zero value, which avoids a division by zero and still lets the
  // body turn.
  b.inertiaPerKg = volume > 0.0f ? InertiaPerKg(b.shapes, mainGroup, b.centerOfMass, volume)
                                 : btVector3(1.0f / 6.0f, 1.0f / 6.0f, 1.0f / 6.0f);

  // Translation only: the Bullet object and the body share their axes.
  const btTransform comFrame(btQuaternion::getIdentity(), ToBt(b.centerOfMass));
  // Builds one group's collision shape and reports where it sits in the body frame. Keys are
  // stored in the order the children are added, so a compound's child index is also the index of
  // its key.
  auto makeGroup = [&](const std::vector<size_t>& group, std::unique_ptr<btCollisionShape>& owned, btTransform& offset,
                       std::vector<uint64_t>& keys) -> btCollisionShape* {
    keys.clear();
    for (size_t i : group) keys.push_back(b.shapes[i].key);
    // A static body with one shape needs no compound. Having no child transform to hold the
    // shape's local pose, it carries that pose in the offset instead.
    if (b.type == BodyType::Static && group.size() == 1) {
      owned.reset();
      offset = ChildPose(b.shapes[group[0]]);
      return b.childShapes[group[0]].get();
    }
    // The argument turns on Bullet's bounding tree over the children: 8 shapes are walked one by
    // one, 9 get a tree.
    auto compound = std::make_unique<btCompoundShape>(group.size() > 8);
    // Children are placed relative to the centre of mass: a shape at y = 2 with the centre at y =
    // 0.5 goes in at y = 1.5. The compound holds raw pointers, so childShapes must outlive it.
    for (size_t i : group) compound->addChildShape(comFrame.inverse() * ChildPose(b.shapes[i]), b.childShapes[i].get());
    offset = comFrame;
    owned = std::move(compound);
    return owned.get();
  };

  const btTransform pose = ToBt(def.position, Unit(def.rotation));
  // Sets up a Bullet body from scratch, reusing the object when there is one: the vehicle
  // package holds the main body's pointer, which must survive rebuilds.
  auto setUp = [&](std::unique_ptr<btRigidBody>& slot, btCollisionShape* shape, const btTransform& offset, bool sensor,
                   bool companion) {
    // A dynamic body's companion is kinematic with mass 0: it is placed after the main object and
    // isn't simulated. Companions of static and kinematic bodies take the body's own type.
    const bool dynamic = b.type == BodyType::Dynamic && !companion;
    const bool kinematic = b.type == BodyType::Kinematic || (companion && b.type == BodyType::Dynamic);
    const float mass = dynamic ? def.mass : 0.0f;
    // Zero inertia is Bullet's way of saying the body can't be turned.
    const btVector3 inertia = dynamic && !def.freezeRotation ? b.inertiaPerKg * mass : btVector3(0, 0, 0);
    if (!slot)
      slot = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, shape, inertia));
    btRigidBody& body = *slot;
    body.setCollisionShape(shape);
    body.setMassProps(mass, inertia);
    body.setWorldTransform(pose * offset);
    body.setInterpolationWorldTransform(pose * offset);
    body.setFriction(def.friction);
    body.setRestitution(def.restitution);
    body.setDamping(std::clamp(def.linearDamping, 0.0f, 1.0f), std::clamp(def.angularDamping, 0.0f, 1.0f));
    // A reused object still has the flags of its former type, so these three are cleared before
    // the current ones are set.
    int flags =
        body.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                     btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (b.type == BodyType::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (sensor) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body.setCollisionFlags(flags);
    // Lets code that holds only the Bullet object find the slot in bodies.
    body.setUserIndex(static_cast<int>(index));
    body.setUserIndex2(static_cast<int>(b.type) | (sensor ? kSensorBit : 0));
    // Forced, because plain setActivationState refuses to leave DISABLE_DEACTIVATION, and a reused
    // object may be in that state.
    body.forceActivationState(kinematic || (dynamic && !def.canSleep) ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    body.setDeactivationTime(0.0f);
    // Has to be set before addRigidBody, which is where Bullet gives a body the world's gravity
    // unless this flag is on.
    const int gravityFlag = dynamic && !def.useGravity ? BT_DISABLE_WORLD_GRAVITY : 0;
    body.setFlags((body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY) | gravityFlag);
    body.setAngularFactor(dynamic && def.freezeRotation ? 0.0f : 1.0f);
    body.setLinearVelocity(dynamic ? ToBt(def.linearVelocity) : btVector3(0, 0, 0));
    body.setAngularVelocity(dynamic && !def.freezeRotation ? ToBt(def.angularVelocity) : btVector3(0, 0, 0));
    body.clearForces();
    // A threshold of 0 turns continuous collision off, clearing what an earlier build may have
    // set.
    body.setCcdMotionThreshold(0.0f);
    if (dynamic && def.continuous) {
      btVector3 lo, hi;
      shape->getAabb(btTransform::getIdentity(), lo, hi);
      const btVector3 e = (hi - lo) * 0.5f;
      // The smallest half extent decides, since tunnelling happens through the thin side. Half
      // extents of (1, 0.1, 0.5) give a threshold of 0.1 and a swept sphere of radius 0.08. The
      // 0.01 floor keeps a flat or empty shape from yielding 0, which would switch the feature
      // off.
      const float half = std::max(std::min({e.x(), e.y(), e.z()}), 0.01f);
      body.setCcdMotionThreshold(half);
      body.setCcdSweptSphereRadius(half * 0.8f);
    }
    // The world-space inertia depends on both the mass properties and the rotation set above, and
    // neither setter refreshes it.
    body.updateInertiaTensor();
    // Bullet picks the collision group and puts static bodies to sleep here, judging by the flags,
    // so the flags and the shape must be in place first.
    world.addRigidBody(&body);
    if (b.type == BodyType::Static)
      ++staticEpoch;
    else
      movers.push_back(&body);
    // A reused object may still hold gravity from an earlier build, and the flag only stops Bullet
    // from assigning it anew.
    if (dynamic && !def.useGravity) body.setGravity(btVector3(0, 0, 0));
  };

  btCollisionShape* mainShape = makeGroup(mainGroup, b.mainShape, b.mainOffset, b.mainKeys);
  setUp(b.main, mainShape, b.mainOffset, onlySensors, false);
  b.companion.reset();
  b.companionKeys.clear();
  b.companionOffset = btTransform::getIdentity();
  if (!companionGroup.empty()) {
    btCollisionShape* shape = makeGroup(companionGroup, b.companionShape, b.companionOffset, b.companionKeys);
    setUp(b.companion, shape, b.companionOffset, true, true);
    withCompanion.push_back(index);
  }
}

// The order matters. The world and movers hold raw pointers, so the objects leave both while their
// addresses are still known, and the bodies are released before the shapes they point at. b must
// be an element of bodies, because its index is worked out from its address.
void PhysicsWorld::Impl::Unbuild(Body& b, bool keepMain) {
  if (b.companion) world.removeRigidBody(b.companion.get());
  if (b.main) world.removeRigidBody(b.main.get());
  if (b.type == BodyType::Static) ++staticEpoch;
  std::erase_if(movers, [&](const btCollisionObject* o) { return o == b.main.get() || o == b.companion.get(); });
  const auto index = static_cast<uint32_t>(&b - bodies.data());
  std::erase(withCompanion, index);
  b.companion.reset();
  if (!keepMain) b.main.reset();  // otherwise it points at freed shapes until Build
  b.companionShape.reset();
  b.mainShape.reset();
  b.childShapes.clear();
}

// Copies the live state into def, then builds again from def. The pose must be read first, since
// Build replaces mainOffset and the old offset belongs to the old transform. Without the copied
// velocities a moving body would fall back to those in its stored def.
void PhysicsWorld::Impl::Rebuild(uint32_t index) {
  Body& b = bodies[index];
  const btTransform pose = BodyPose(b);
  b.def.position = ToGlm(pose.getOrigin());
  b.def.rotation = ToGlm(pose.getRotation());
  if (b.type == BodyType::Dynamic) {
    b.def.linearVelocity = ToGlm(b.main->getLinearVelocity());
    b.def.angularVelocity = ToGlm(b.main->getAngularVelocity());
  }
  const bool pendingTarget = b.hasTarget;
  Unbuild(b, true);
  Build(index);
  // A pending move survives a rebuild only while the body is kinematic.
  b.hasTarget = pendingTarget && b.type == BodyType::Kinematic;
}

// The cheap path for changes that leave the shapes and the centre of mass alone. The cached
// inertia per kilogram just scales: going from 2 kg to 10 kg makes it five times larger, with no
// rebuild.
void PhysicsWorld::Impl::ApplyMassProperties(Body& b) {
  if (b.type != BodyType::Dynamic) return;
  const btVector3 inertia = b.def.freezeRotation ? btVector3(0, 0, 0) : b.inertiaPerKg * b.def.mass;
  b.main->setMassProps(b.def.mass, inertia);
  b.main->updateInertiaTensor();
}

BodyId PhysicsWorld::CreateBody(const BodyDef& def, std::span<const ShapeDef> shapes) {
  AssertFinite(def);
  Impl& w = *impl_;
  uint32_t index;
  if (!w.freeSlots.empty()) {
    // The slot keeps the generation DestroyBody raised, so ids of its former body stay invalid.
    index = w.freeSlots.back();
    w.freeSlots.pop_back();
  } else {
    index = static_cast<uint32_t>(w.bodies.size());
    w.bodies.emplace_back();
  }
  // Taken only after emplace_back, which can move every body.
  Body& b = w.bodies[index];
  b.alive = true;
  b.type = def.type;
  b.def = def;
  b.shapes.assign(shapes.begin(), shapes.end());
  // Shapes that come with key 0 get one from a counter that starts at 2^62, far above small
  // caller-chosen keys.
  for (ShapeDef& s : b.shapes)
    if (s.key == 0) s.key = w.nextAutoKey++;
  b.hasTarget = b.hasForce = false;
  b.force = b.torque = btVector3(0, 0, 0);
  w.Build(index);
  ++w.liveCount;
  return w.IdOf(index);
}

// The keys of both objects are gathered so that the tracker can end their contact pairs, with the
// resulting events going to w.events. With endContacts false the tracker isn't told.
void PhysicsWorld::DestroyBody(BodyId id, bool endContacts) {
  Impl& w = *impl_;
  Body& b = w.Get(id);
  std::vector<uint64_t> keys = b.mainKeys;
  keys.insert(keys.end(), b.companionKeys.begin(), b.companionKeys.end());
  w.Unbuild(b);
  if (endContacts) w.tracker.EndPairsWith(keys, w.events);
  b.alive = false;
  b.hasTarget = b.hasForce = false;
  b.shapes.clear();
  // Makes every id handed out for this body stale. On overflow the count goes from 4294967295 to
  // 1, skipping 0.
  if (++b.generation == 0) b.generation = 1;
  w.freeSlots.push_back(id.index);
  --w.liveCount;
}

// Replaces the whole set of shapes. A shape passed with key 0 gets a new key on each call, so
// callers who want it recognised across calls must give it a key of their own.
void PhysicsWorld::SetShapes(BodyId id, std::span<const ShapeDef> shapes) {
  Impl& w = *impl_;
  Body& b = w.Get(id);
  b.shapes.assign(shapes.begin(), shapes.end());
  for (ShapeDef& s : b.shapes)
    if (s.key == 0) s.key = w.nextAutoKey++;
  w.Rebuild(id.index);
}

// The bounds check comes before the slot is read. The generation then tells a reused slot from the
// body the id was made for.
bool PhysicsWorld::IsValid(BodyId id) const {
  return !id.IsNull() && id.index < impl_->bodies.size() && impl_->bodies[id.index].alive &&
         impl_->bodies[id.index].generation == id.generation;
}

size_t PhysicsWorld::bodyCount() const { return impl_->liveCount; }

BodyType PhysicsWorld::GetType(BodyId id) const { return impl_->Get(id).type; }

void PhysicsWorld::SetType(BodyId id, BodyType type) {
  Body& b = impl_->Get(id);
  if (b.type == type) return;
  PHYSICS_ASSERT(type != BodyType::Dynamic || b.def.mass > 0.0f, "a dynamic body needs a mass above 0");
  if (b.type != BodyType::Dynamic) b.def.linearVelocity = b.def.angularVelocity = glm::vec3(0.0f);
  // Changed before Rebuild, so Unbuild already sees the new type and wouldn't count a body that is
  // leaving the static set.
  b.type = type;
  ++impl_->staticEpoch;  // the same Bullet object leaves or joins the static set
  impl_->Rebuild(id.index);
}

glm::vec3 PhysicsWorld::GetPosition(BodyId id) const { return ToGlm(impl_->BodyPose(impl_->Get(id)).getOrigin()); }

glm::quat PhysicsWorld::GetRotation(BodyId id) const { return ToGlm(impl_->BodyPose(impl_->Get(id)).getRotation()); }

// A teleport: it cancels a pending kinematic move and leaves the velocities alone. A dynamic body
// is woken, as Bullet doesn't simulate a sleeping one.
void PhysicsWorld::SetPose(BodyId id, const glm::vec3& position, const glm::quat& rotation) {
  PHYSICS_ASSERT_FINITE(position);
  PHYSICS_ASSERT_FINITE(rotation);
  Body& b = impl_->Get(id);
  b.hasTarget = false;
  impl_->PlaceBody(b, ToBt(position, Unit(rotation)), true);
  if (b.type == BodyType::Dynamic) b.main->activate(true);
}

void PhysicsWorld::MoveKinematic(BodyId id, const glm::vec3& position, const glm::quat& rotation) {
  PHYSICS_ASSERT_FINITE(position);
  PHYSICS_ASSERT_FINITE(rotation);
  Impl& w = *impl_;
  Body& b = w.Get(id);
  if (b.type != BodyType::Kinematic) {
    SetPose(id, position, rotation);
    return;
  }
  // A kinematic move is only recorded here. The first call notes where the body starts; further
  // calls while it is pending replace the target and keep that start.
  if (!b.hasTarget) {
    b.targetFrom = w.BodyPose(b);
    b.hasTarget = true;
    w.targets.push_back(id.index);
  }
  b.target = ToBt(position, Unit(rotation));
}

glm::vec3 PhysicsWorld::GetLinearVelocity(BodyId id) const { return ToGlm(impl_->Get(id).main->getLinearVelocity()); }
glm::vec3 PhysicsWorld::GetAngularVelocity(BodyId id) const { return ToGlm(impl_->Get(id).main->getAngularVelocity()); }

void PhysicsWorld::SetLinearVelocity(BodyId id, const glm::vec3& velocity) {
  PHYSICS_ASSERT_FINITE(velocity);
  Body& b = impl_->Get(id);
  if (b.type != BodyType::Dynamic) return;  // the others move only as they are placed
  b.main->setLinearVelocity(ToBt(velocity));
  b.main->activate(true);
}

void PhysicsWorld::SetAngularVelocity(BodyId id, const glm::vec3& velocity) {
  PHYSICS_ASSERT_FINITE(velocity);
  Body& b = impl_->Get(id);
  if (b.type != BodyType::Dynamic || b.def.freezeRotation) return;
  b.main->setAngularVelocity(ToBt(velocity));
  b.main->activate(true);
}

// The stored mass, also for static and kinematic bodies, whose Bullet mass is 0. SetMass on those
// takes effect once they become dynamic.
float PhysicsWorld::GetMass(BodyId id) const { return impl_->Get(id).def.mass; }

void PhysicsWorld::SetMass(BodyId id, float mass) {
  PHYSICS_ASSERT_FINITE(mass);
  PHYSICS_ASSERT(mass > 0.0f, "a body's mass must be above 0");
  Body& b = impl_->Get(id);
  b.def.mass = mass;
  impl_->ApplyMassProperties(b);
}

glm::vec3 PhysicsWorld::GetCenterOfMass(BodyId id) const { return impl_->Get(id).centerOfMass; }

// Needs a rebuild because the child transforms, the offset and the inertia all derive from the
// centre of mass.
void PhysicsWorld::SetCenterOfMass(BodyId id, const glm::vec3& centerOfMass) {
  PHYSICS_ASSERT_FINITE(centerOfMass);
  Body& b = impl_->Get(id);
  b.def.automaticCenterOfMass = false;
  b.def.centerOfMass = centerOfMass;
  impl_->Rebuild(id.index);
}

void PhysicsWorld::ResetCenterOfMass(BodyId id) {
  impl_->Get(id).def.automaticCenterOfMass = true;
  impl_->Rebuild(id.index);
}

void PhysicsWorld::SetUseGravity(BodyId id, bool useGravity) {
  Body& b = impl_->Get(id);
  b.def.useGravity = useGravity;
  if (b.type != BodyType::Dynamic) return;
  // The flag only affects later assignments by Bullet, so the gravity already on the body is
  // changed as well. Waking it makes a sleeping body react.
  const int flags = b.main->getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
  b.main->setFlags(useGravity ? flags : flags | BT_DISABLE_WORLD_GRAVITY);
  b.main->setGravity(useGravity ? ToBt(impl_->def.gravity) : btVector3(0, 0, 0));
  b.main->activate(true);
}

// The angular factor blocks torques, the velocity reset ends any present spin, and
// ApplyMassProperties sets the inertia to 0 or restores it.
void PhysicsWorld::SetFreezeRotation(BodyId id, bool freeze) {
  Body& b = impl_->Get(id);
  b.def.freezeRotation = freeze;
  if (b.type != BodyType::Dynamic) return;
  b.main->setAngularFactor(freeze ? 0.0f : 1.0f);
  if (freeze) b.main->setAngularVelocity(btVector3(0, 0, 0));
  impl_->ApplyMassProperties(b);
}

void PhysicsWorld::SetDamping(BodyId id, float linear, float angular) {
  PHYSICS_ASSERT_FINITE(linear);
  PHYSICS_ASSERT_FINITE(angular);
  Body& b = impl_->Get(id);
  b.def.linearDamping = std::clamp(linear, 0.0f, 1.0f);
  b.def.angularDamping = std::clamp(angular, 0.0f, 1.0f);
  b.main->setDamping(b.def.linearDamping, b.def.angularDamping);
}

void PhysicsWorld::SetMaterial(BodyId id, float friction, float restitution) {
  PHYSICS_ASSERT_FINITE(friction);
  PHYSICS_ASSERT_FINITE(restitution);
  Body& b = impl_->Get(id);
  b.def.friction = friction;
  b.def.restitution = restitution;
  b.main->setFriction(friction);
  b.main->setRestitution(restitution);
}

void PhysicsWorld::SetCanSleep(BodyId id, bool canSleep) {
  Body& b = impl_->Get(id);
  b.def.canSleep = canSleep;
  if (b.type != BodyType::Dynamic) return;
  // Forced because setActivationState can't leave DISABLE_DEACTIVATION. Resetting the timer makes
  // the body rest for the full time before it sleeps.
  b.main->forceActivationState(canSleep ? ACTIVE_TAG : DISABLE_DEACTIVATION);
  b.main->setDeactivationTime(0.0f);
}

void PhysicsWorld::SetContinuous(BodyId id, bool continuous) {
  Body& b = impl_->Get(id);
  // Rebuilding is costly, so an unchanged setting returns early. The rebuild is needed because
  // Build derives the swept sphere from the shape's bounds.
  if (b.def.continuous == continuous) return;
  b.def.continuous = continuous;
  impl_->Rebuild(id.index);
}

void PhysicsWorld::AddForce(BodyId id, const glm::vec3& force, ForceMode mode) {
  PHYSICS_ASSERT_FINITE(force);
  Impl& w = *impl_;
  Body& b = w.Get(id);
  if (b.type != BodyType::Dynamic) return;
  b.main->activate(true);
  // Force and Acceleration add up in b.force for the coming step, while the impulse modes change
  // the velocity at once. On a 2 kg body an acceleration of 10 is stored as a force of 20, and a
  // velocity change of 3 becomes an impulse of 6, which Bullet divides by the mass again.
  switch (mode) {
    case ForceMode::Force:
    case ForceMode::Acceleration:
      if (!b.hasForce) {
        b.hasForce = true;
        w.forced.push_back(id.index);
      }
      b.force += ToBt(mode == ForceMode::Force ? force : force * b.def.mass);
      break;
    case ForceMode::Impulse: b.main->applyCentralImpulse(ToBt(force)); break;
    case ForceMode::VelocityChange: b.main->applyCentralImpulse(ToBt(force * b.def.mass)); break;
  }
}

void PhysicsWorld::AddForceAtPosition(BodyId id, const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
  PHYSICS_ASSERT_FINITE(worldPoint);
  // Does the linear part, checks the force, wakes the body and, in the two lasting modes, puts it
  // on the forced list, which the torque added below relies on.
  AddForce(id, force, mode);
  Body& b = impl_->Get(id);
  if (b.type != BodyType::Dynamic) return;
  const glm::vec3 arm = worldPoint - ToGlm(b.main->getCenterOfMassPosition());
  const glm::vec3 scale =
      (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) ? glm::vec3(b.def.mass) : glm::vec3(1.0f);
  // With an arm of (1, 0, 0), an acceleration of (0, 2, 0) and a mass of 3 the torque is (0, 0,
  // 6).
  const glm::vec3 torque = glm::cross(arm, force * scale);
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
    b.torque += ToBt(torque);
  else
    b.main->applyTorqueImpulse(ToBt(torque));
}

void PhysicsWorld::AddTorque(BodyId id, const glm::vec3& torque, ForceMode mode) {
  PHYSICS_ASSERT_FINITE(torque);
  Impl& w = *impl_;
  Body& b = w.Get(id);
  if (b.type != BodyType::Dynamic) return;
  b.main->activate(true);
  const btVector3 t = ToBt(torque);
  // The acceleration modes ignore inertia: the body's inertia turns them into torque.
  const btMatrix3x3 inverseInertia = b.main->getInvInertiaTensorWorld();
  // Inverting the inverse gives the world inertia back. With rotation frozen the inverse is all
  // zeros and can't be inverted, so the torque becomes 0.
  const btVector3 scaled = inverseInertia.determinant() != 0.0f ? inverseInertia.inverse() * t : btVector3(0, 0, 0);
  switch (mode) {
    case ForceMode::Force:
    case ForceMode::Acceleration:
      if (!b.hasForce) {
        b.hasForce = true;
        w.forced.push_back(id.index);
      }
      b.torque += mode == ForceMode::Force ? t : scaled;
      break;
    case ForceMode::Impulse: b.main->applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange: b.main->applyTorqueImpulse(scaled); break;
  }
}

// Velocities are cleared so the body doesn't resume its old motion on waking. The state is forced,
// which also puts a body to sleep whose canSleep is off; WakeUp then restores DISABLE_DEACTIVATION
// for it.
void PhysicsWorld::Sleep(BodyId id) {
  Body& b = impl_->Get(id);
  if (b.type != BodyType::Dynamic) return;
  b.main->setLinearVelocity(btVector3(0, 0, 0));
  b.main->setAngularVelocity(btVector3(0, 0, 0));
  b.main->forceActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::WakeUp(BodyId id) {
  Body& b = impl_->Get(id);
  if (b.type != BodyType::Dynamic) return;
  b.main->forceActivationState(b.def.canSleep ? ACTIVE_TAG : DISABLE_DEACTIVATION);
  b.main->setDeactivationTime(0.0f);
}

// Static bodies report false although Bullet keeps them asleep, and so does a dynamic body that is
// merely about to fall asleep.
bool PhysicsWorld::IsSleeping(BodyId id) const {
  const Body& b = impl_->Get(id);
  return b.type == BodyType::Dynamic && b.main->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace engine
