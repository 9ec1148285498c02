/*
 * Keeps the bodies of the physics world in step with the Collider and Rigidbody components.
 * Component calls mostly just update lists and set dirty flags; SyncStructure later assigns each
 * collider to a Rigidbody or to a static body of its own, and builds what changed. Poses flow both
 * ways: SyncPoses hands over moves made by the game, WritePoses brings back the result of the
 * step, and stamps of the transform chain tell the two apart. Contact events carry collider
 * instance ids as keys, which byKey_ turns back into components.
 */
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// Changes whenever the placement of `t` or of an ancestor below `stop` changes: transforms
// bump a version on every local change, and a new parent shows as a new chain.
uint64_t ChainStamp(const Transform* t, const Transform* stop = nullptr) {
  // If t is stop, the loop doesn't run and the result is constant. For a wheel collider below a
  // car, with the car as stop, driving the car leaves the stamp alone, while moving the wheel
  // within the car changes it.
  uint64_t h = 1469598103934665603ull;
  for (; t && t != stop; t = t->parent()) {
    h = (h ^ t->version()) * 1099511628211ull;
    // The address is mixed in as well, so a new parent that happens to have the same version still
    // changes the stamp.
    h = (h ^ reinterpret_cast<uintptr_t>(t)) * 1099511628211ull;
  }
  return h;
}

// The scale a collider's shape takes: the product of the local scales up the chain. Exact,
// unlike a scale read back from a rotated matrix, so a turning car never looks rescaled.
glm::vec3 ChainScale(const Transform* t) {
  // Multiplied per axis: a child scale of (3, 1, 1) under a parent scale of 2 gives (6, 2, 2).
  glm::vec3 s(1.0f);
  for (; t; t = t->parent()) s *= t->localScale();
  return s;
}

}  // namespace

PhysicsSystem& PhysicsSystem::Get() { return Engine::Get().Service<PhysicsSystem>(); }

PhysicsSystem::PhysicsSystem() = default;

PhysicsSystem::~PhysicsSystem() {
  // Components that outlive the service (never the case after Engine::Reset) forget it.
  for (Collider* c : colliders_) {
    // Leaves no component with a body id or a Rigidbody pointer that belonged to this world.
    c->registered_ = false;
    c->staticBody_ = {};
    c->attached_ = nullptr;
  }
  for (Rigidbody* rb : rigidbodies_) {
    rb->registered_ = false;
    rb->body_ = {};
    rb->colliders_.clear();
  }
}

void PhysicsSystem::Physics(float gameDeltaTime) {
  SyncStructure();
  // Compares against the owners the first sync has just settled. If it finds a change it sets
  // structureDirty_; otherwise the second sync returns at once.
  FindReparented();
  SyncStructure();
  SyncPoses();
  world_.Advance(gameDeltaTime);
  WritePoses();
  // Told last, after the poses are written, so callbacks see transforms that match the finished
  // steps.
  Dispatch(world_.TakeEvents(), {});
}

// --- Bookkeeping ----------------------------------------------------------------------------

void PhysicsSystem::AddCollider(Collider* c) {
  if (c->registered_) return;
  c->registered_ = true;
  // No shape flag is needed: a collider without an owner and without a static body is placed by
  // the next SyncStructure anyway.
  c->shapeDirty_ = false;
  c->attached_ = nullptr;
  colliders_.push_back(c);
  byKey_[c->GetInstanceID()] = c;
  structureDirty_ = true;
}

void PhysicsSystem::RemoveCollider(Collider* c, bool destroying) {
  if (!c->registered_) return;
  c->registered_ = false;
  std::erase(colliders_, c);
  // Gone from the map before events are dispatched, so a begin that names this collider is
  // dropped, while its ends still work from the stored deliveries.
  byKey_.erase(c->GetInstanceID());
  if (!c->staticBody_.IsNull()) {
    world_.DestroyBody(c->staticBody_, true);
    c->staticBody_ = {};
  } else if (Rigidbody* rb = c->attached_) {
    std::erase(rb->colliders_, c);
    if (!rb->body_.IsNull()) {
      world_.SetShapes(rb->body_, ShapesOf(rb));
      const uint64_t key = c->GetInstanceID();
      // The body lives on without this shape, so the contacts of this one key have to be ended
      // explicitly.
      world_.EndContacts({&key, 1});
    }
  }
  c->attached_ = nullptr;
  std::vector<const GameObject*> leaving;
  // Only a destroyed object is listed. One that is merely switched off is filtered by the active
  // check when the exit is told.
  if (destroying) leaving.push_back(c->gameObject());
  Dispatch(world_.TakeEvents(), leaving);
}

void PhysicsSystem::ColliderChanged(Collider* c) {
  if (!c->registered_) return;
  // Only marks the change, so several changes before the next sync cost one rebuild.
  c->shapeDirty_ = true;
  if (c->attached_) c->attached_->shapesDirty_ = true;
  structureDirty_ = true;
}

void PhysicsSystem::AddRigidbody(Rigidbody* rb) {
  if (rb->registered_) return;
  rb->registered_ = true;
  rb->colliders_.clear();
  rigidbodies_.push_back(rb);
  structureDirty_ = true;
}

void PhysicsSystem::RemoveRigidbody(Rigidbody* rb, bool destroying) {
  if (!rb->registered_) return;
  rb->registered_ = false;
  std::erase(rigidbodies_, rb);
  std::vector<const GameObject*> leaving;
  if (destroying) leaving.push_back(rb->gameObject());
  for (Collider* c : rb->colliders_) {
    // Child colliders go down with the body's object, so their objects must not hear the exits
    // either.
    if (destroying) leaving.push_back(c->gameObject());
    c->attached_ = nullptr;  // static, or another body's, at the next structure sync
  }
  rb->colliders_.clear();
  if (!rb->body_.IsNull()) {
    world_.DestroyBody(rb->body_, true);
    rb->body_ = {};
  }
  // Set before the dispatch, so a callback that casts a ray makes SyncStructure find new homes for
  // the freed colliders first.
  structureDirty_ = true;
  Dispatch(world_.TakeEvents(), leaving);
}

// --- Building bodies --------------------------------------------------------------------------

Rigidbody* PhysicsSystem::FindOwner(const Collider* c) const {
  // Starts at the collider's own object and climbs, so the nearest registered body wins: a
  // collider on a turret with its own Rigidbody belongs to the turret, not to the tank above it.
  for (const Transform* t = &c->transform(); t; t = t->parent())
    for (Rigidbody* rb : t->gameObject()->GetComponents<Rigidbody>())
      if (rb->registered_) return rb;
  return nullptr;
}

ShapeDef PhysicsSystem::ShapeFor(const Collider* c, const Transform* frame) const {
  ShapeDef shape = c->MakeShape(ChainScale(&c->transform()));
  shape.isSensor = c->isTrigger();
  shape.key = c->GetInstanceID();
  // A static collider's body sits at the collider's own transform, as does a body on the same
  // object, so the shape needs no further placement.
  if (!frame || frame == &c->transform()) return shape;
  // Place the collider in its body's frame.
  const glm::quat inverse = glm::inverse(frame->rotation());
  // For a frame at (10, 0, 0) turned 90 degrees about Y, a collider at (10, 0, -2) has the world
  // offset (0, 0, -2), which becomes (2, 0, 0) in the frame.
  const glm::vec3 offset = inverse * (c->transform().position() - frame->position());
  const glm::quat turn = inverse * c->transform().rotation();
  // The shape's own centre is turned with the collider before the offset is added, and this must
  // use the old shape.position.
  shape.position = offset + turn * shape.position;
  shape.rotation = turn * shape.rotation;
  return shape;
}

std::vector<ShapeDef> PhysicsSystem::ShapesOf(const Rigidbody* rb) const {
  std::vector<ShapeDef> shapes;
  shapes.reserve(rb->colliders_.size());
  for (const Collider* c : rb->colliders_) shapes.push_back(ShapeFor(c, &rb->transform()));
  return shapes;
}

void PhysicsSystem::BuildStatic(Collider* c) {
  const Transform& t = c->transform();
  const ShapeDef shape = ShapeFor(c, nullptr);
  if (c->staticBody_.IsNull()) {
    BodyDef def = DefaultBodyDef();
    def.type = BodyType::Static;
    def.position = t.position();
    def.rotation = t.rotation();
    def.friction = c->friction();
    def.restitution = c->bounciness();
    c->staticBody_ = world_.CreateBody(def, {&shape, 1});
    // Recorded only on creation. In the other branch the old stamp has to stay, because its
    // difference is what makes SyncPoses hand over the move.
    c->stamp_ = ChainStamp(&t);
  } else {
    // The pose stays the body's: a move of this frame is still to be handed over.
    world_.SetShapes(c->staticBody_, {&shape, 1});
    world_.SetMaterial(c->staticBody_, c->friction(), c->bounciness());
  }
  c->builtScale_ = ChainScale(&t);
}

void PhysicsSystem::BuildRigidbody(Rigidbody* rb) {
  const Transform& t = rb->transform();
  const std::vector<ShapeDef> shapes = ShapesOf(rb);
  // A body has one material: that of its first solid collider.
  const Collider* material = nullptr;
  // For a trigger followed by solids A and B, the trigger is taken first, A replaces it and B is
  // ignored. A body with triggers only keeps the first one's material.
  for (const Collider* c : rb->colliders_)
    if (!material || (material->isTrigger() && !c->isTrigger())) material = c;
  if (rb->body_.IsNull()) {
    BodyDef def = rb->MakeDef(world_.fixedTimeStep());
    def.position = t.position();
    def.rotation = t.rotation();
    if (material) {
      def.friction = material->friction();
      def.restitution = material->bounciness();
    }
    rb->body_ = world_.CreateBody(def, shapes);
    // The body starts at the Transform's pose, so WritePoses has nothing to write until the
    // simulation moves it.
    rb->writtenPosition_ = def.position;
    rb->writtenRotation_ = def.rotation;
    rb->stamp_ = ChainStamp(&t);
  } else {
    // Shapes are placed relative to the Transform, so they fit even if the game moved the
    // object this frame; that move is handed over by the pose sync.
    world_.SetShapes(rb->body_, shapes);
    if (material) world_.SetMaterial(rb->body_, material->friction(), material->bounciness());
  }
  rb->shapesDirty_ = false;
  for (Collider* c : rb->colliders_) {
    // Stops at the body's transform, so only a move relative to the body counts as a change. The
    // scale covers the whole chain, because a scaled ancestor resizes the shape too.
    c->stamp_ = ChainStamp(&c->transform(), &t);
    c->builtScale_ = ChainScale(&c->transform());
  }
}

void PhysicsSystem::SyncStructure() {
  if (!structureDirty_) return;
  // Cleared before the work, so a change flagged from here on leads to another sync.
  structureDirty_ = false;
  for (Collider* c : colliders_) {
    Rigidbody* owner = FindOwner(c);
    // An ownerless collider without a body is either new or was just freed by RemoveRigidbody; its
    // attached_ is already null, so comparing owners alone would miss it.
    const bool rehome = owner != c->attached_ || (!owner && c->staticBody_.IsNull());
    if (!rehome && !c->shapeDirty_) continue;
    if (c->attached_ && c->attached_ != owner) {
      std::erase(c->attached_->colliders_, c);
      // The old body still holds the shape and must be rebuilt without it.
      c->attached_->shapesDirty_ = true;
    }
    if (owner) {
      // The key moves to the new body without ending its contacts.
      if (!c->staticBody_.IsNull()) {
        world_.DestroyBody(c->staticBody_, false);
        c->staticBody_ = {};
      }
      // A collider that only changed its shape is already in the list and must not be added again.
      if (c->attached_ != owner) owner->colliders_.push_back(c);
      owner->shapesDirty_ = true;
    } else {
      BuildStatic(c);
    }
    c->attached_ = owner;
    c->shapeDirty_ = false;
  }
  // Runs after all colliders have found their owners, so a body that gains several of them is
  // built once with the full set.
  for (Rigidbody* rb : rigidbodies_)
    if (rb->body_.IsNull() || rb->shapesDirty_) BuildRigidbody(rb);
}

// --- Poses ------------------------------------------------------------------------------------

void PhysicsSystem::FindReparented() {
  // Only colliders whose placement changed can have changed hands.
  for (const Collider* c : colliders_) {
    const Transform* frame = c->attached_ ? &c->attached_->transform() : nullptr;
    // The stamp is compared first because FindOwner searches the components of each ancestor. A
    // static collider that only moved still has no owner, so it flags nothing.
    if (ChainStamp(&c->transform(), frame) != c->stamp_ && FindOwner(c) != c->attached_) structureDirty_ = true;
  }
}

void PhysicsSystem::SyncPoses() {
  for (Rigidbody* rb : rigidbodies_) {
    const Transform& t = rb->transform();
    for (const Collider* c : rb->colliders_)
      if (ChainStamp(&c->transform(), &t) != c->stamp_ || ChainScale(&c->transform()) != c->builtScale_)
        rb->shapesDirty_ = true;
    // Rebuilding also refreshes the collider stamps and scales, so the same change doesn't trigger
    // it again next frame.
    if (rb->shapesDirty_) BuildRigidbody(rb);
    const uint64_t stamp = ChainStamp(&t);
    if (stamp == rb->stamp_) continue;
    // Moved by the game since the last physics phase.
    rb->stamp_ = stamp;
    if (rb->isKinematic())
      world_.MoveKinematic(rb->body_, t.position(), t.rotation());
    else
      world_.SetPose(rb->body_, t.position(), t.rotation());
    // Noted as already written, so WritePoses touches the Transform only if the steps move the
    // body away from this pose.
    rb->writtenPosition_ = t.position();
    rb->writtenRotation_ = t.rotation();
  }
  for (Collider* c : colliders_) {
    if (c->staticBody_.IsNull()) continue;
    const Transform& t = c->transform();
    const uint64_t stamp = ChainStamp(&t);
    if (stamp == c->stamp_) continue;
    c->stamp_ = stamp;
    // The stamp also changes on a plain move, so the scale is compared separately and the shape is
    // rebuilt only when it differs.
    if (ChainScale(&t) != c->builtScale_) BuildStatic(c);
    // A static collider the game moves becomes kinematic, so it pushes what it meets.
    if (world_.GetType(c->staticBody_) == BodyType::Static) world_.SetType(c->staticBody_, BodyType::Kinematic);
    world_.MoveKinematic(c->staticBody_, t.position(), t.rotation());
  }
}

void PhysicsSystem::WritePoses() {
  for (Rigidbody* rb : rigidbodies_) {
    // A kinematic body follows its Transform, so its pose is written back only when writePose_
    // asks for it, and then once.
    if (rb->isKinematic() && !rb->writePose_) continue;
    rb->writePose_ = false;
    const glm::vec3 position = world_.GetPosition(rb->body_);
    const glm::quat rotation = world_.GetRotation(rb->body_);
    // Compared with the last pose exchanged, not with the Transform, whose world pose may be
    // rounded on its way through the parents. A resting body thus leaves its Transform's version
    // alone.
    if (position == rb->writtenPosition_ && rotation == rb->writtenRotation_) continue;
    Transform& t = rb->transform();
    t.SetPosition(position);
    t.SetRotation(rotation);
    rb->writtenPosition_ = position;
    rb->writtenRotation_ = rotation;
    // Taken after the write, which bumps the version; with the old stamp, the next SyncPoses would
    // take this write for a move by the game.
    rb->stamp_ = ChainStamp(&t);
  }
}

// --- Contacts and queries -------------------------------------------------------------------

ContactDispatcher::Side PhysicsSystem::SideOf(uint64_t key) const {
  auto it = byKey_.find(key);
  // An unknown key gives a side without an object, which Dispatch takes as a sign to drop the
  // begin.
  if (it == byKey_.end()) return {};
  const Collider* c = it->second;
  return {c->gameObject(), c->attachedRigidbody() ? c->attachedRigidbody()->gameObject() : nullptr};
}

// The events are held by value because a callback may remove components and so enter Dispatch
// again with a batch of its own.
void PhysicsSystem::Dispatch(std::vector<ContactEvent> events, const std::vector<const GameObject*>& leaving) {
  for (const ContactEvent& e : events) {
    if (e.kind == ContactEvent::Kind::End) {
      // Needs only the keys, so it also works when a collider has already left byKey_.
      contacts_.End(e.keyA, e.keyB, leaving);
      continue;
    }
    // Either collider may have left the world in an earlier callback of this batch.
    const ContactDispatcher::Side a = SideOf(e.keyA);
    const ContactDispatcher::Side b = SideOf(e.keyB);
    if (a.object && b.object) contacts_.Begin(e, a, b);
  }
}

RayFilter PhysicsSystem::WorldFilter(const CastFilter& filter) const {
  RayFilter out;
  out.hitSensors = filter.hitTriggers;
  if (filter.ignore) out.ignore = filter.ignore->bodyId();
  if (filter.accept)
    out.accept = [this, accept = filter.accept](uint64_t key) {
      auto it = byKey_.find(key);
      return it != byKey_.end() && accept(*it->second);
    };
  return out;
}

std::optional<RaycastHit> PhysicsSystem::HitOf(const std::optional<RayHit>& hit) const {
  if (!hit) return std::nullopt;
  auto it = byKey_.find(hit->key);
  // A hit whose key has no registered collider counts as no hit.
  if (it == byKey_.end()) return std::nullopt;
  RaycastHit out;
  out.point = hit->point;
  out.normal = hit->normal;
  out.distance = hit->distance;
  out.collider = it->second;
  out.rigidbody = it->second->attachedRigidbody();
  out.gameObject = it->second->gameObject();
  return out;
}

std::optional<RaycastHit> PhysicsSystem::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                 bool hitTriggers, const Rigidbody* ignore) {
  CastFilter filter;
  filter.hitTriggers = hitTriggers;
  filter.ignore = ignore;
  return Raycast(origin, direction, maxDistance, filter);
}

std::optional<RaycastHit> PhysicsSystem::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                 const CastFilter& filter) {
  // Gives components added since the last phase their bodies, so the ray can meet them. Moves are
  // not handed over here: an existing body is tested at the pose it has in the world.
  SyncStructure();
  return HitOf(world_.Raycast(origin, direction, maxDistance, WorldFilter(filter)));
}

std::optional<RaycastHit> PhysicsSystem::BoxCast(const glm::vec3& center, const glm::vec3& halfExtents,
                                                 const glm::quat& rotation, const glm::vec3& direction,
                                                 float maxDistance, const CastFilter& filter) {
  SyncStructure();
  // The world takes the half extents and rotation before the centre, unlike this method.
  return HitOf(world_.BoxCast(halfExtents, rotation, center, direction, maxDistance, WorldFilter(filter)));
}

}  // namespace engine
