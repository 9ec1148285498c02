// PhysicsSystem: the engine service that runs the physics of the scene's Rigidbody and Collider
// components. Reach it with PhysicsSystem::Get() (Engine::Get().Service<PhysicsSystem>()).
//
// Each frame, in the engine's physics phase, with the frame's game time:
//   1. bodies are made for colliders and rigid bodies that came into the world;
//   2. objects the game moved hand their pose to their body (static colliders that move turn
//      kinematic; dynamic bodies teleport);
//   3. the world runs its fixed 1/120 s steps (none at a time scale of 0);
//   4. dynamic bodies write their pose to their Transform;
//   5. contact begins and ends are told to the behaviours.
//
// Contact callbacks
// - OnCollisionEnter / OnCollisionExit go to every behaviour of the collider's object and, when
//   it is another object, of its rigid body's object. Disabled behaviours are told as well, so
//   a behaviour can switch itself on in response; inactive or destroyed objects are not.
// - Collision::gameObject is the other side: the other collider's rigid-body object if it has
//   one, otherwise the other collider's own object. So a car with colliders on its children is
//   seen by the course as its root object (which carries its tag).
// - An object hears one enter and one exit per other object, however many of its colliders
//   touch it at once.
// - Deactivating or destroying one side ends its contacts at once: the other side hears the
//   exit right away; the side going away hears nothing.
// - relativeVelocity is the other side's velocity minus this side's, when they met; normal
//   points from the other side towards this one.
#pragma once

#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/System.h"
#include "engine/physics/ContactDispatcher.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;    // the body the collider belongs to, if any
  GameObject* gameObject = nullptr;  // the collider's object
};

// What a cast may hit (Raycast, BoxCast).
struct CastFilter {
  bool hitTriggers = false;
  const Rigidbody* ignore = nullptr;
  // When set, only the colliders it accepts are hit; the cast looks through the others (a
  // parking sensor sees obstacles, not the ground or the markers).
  std::function<bool(const Collider&)> accept;
};

class PhysicsSystem : public System {
 public:
  static PhysicsSystem& Get();

  PhysicsSystem();
  ~PhysicsSystem() override;

  Phase phase() const override { return Phase::Physics; }
  void Physics(float gameDeltaTime) override;

  // The closest collider along the ray. Triggers are skipped unless asked for; `ignore`
  // skips one body (a car's camera looking past the car).
  std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                    bool hitTriggers = false, const Rigidbody* ignore = nullptr);
  std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                    const CastFilter& filter);
  // A box (its centre, half extents and rotation, world space) swept along direction: the first
  // collider it meets within maxDistance; distance is how far the box travelled.
  std::optional<RaycastHit> BoxCast(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                                    const glm::vec3& direction, float maxDistance, const CastFilter& filter = {});

  PhysicsWorld& world() { return world_; }
  // Makes bodies for components that came into the world since the last physics phase (the
  // physics phase does it by itself; a query or the vehicle package may need it sooner).
  void SyncStructure();

  // Component bookkeeping, called by Collider and Rigidbody.
  void AddCollider(Collider* c);
  void RemoveCollider(Collider* c, bool destroying);
  void ColliderChanged(Collider* c);
  void AddRigidbody(Rigidbody* rb);
  void RemoveRigidbody(Rigidbody* rb, bool destroying);
  void RigidbodyShapeChanged(Rigidbody* rb);

 private:
  Rigidbody* FindOwner(const Collider* c) const;
  std::vector<ShapeDef> ShapesOf(const Rigidbody* rb) const;
  ShapeDef ShapeFor(const Collider* c, const Transform* frame) const;
  void BuildStatic(Collider* c);
  void BuildRigidbody(Rigidbody* rb);
  void FindReparented();
  void SyncPoses();
  void WritePoses();
  void Dispatch(std::vector<ContactEvent> events, const std::vector<const GameObject*>& leaving);
  ContactDispatcher::Side SideOf(uint64_t key) const;
  RayFilter WorldFilter(const CastFilter& filter) const;
  std::optional<RaycastHit> HitOf(const std::optional<RayHit>& hit) const;

  PhysicsWorld world_;
  std::vector<Collider*> colliders_;
  std::vector<Rigidbody*> rigidbodies_;
  std::unordered_map<uint64_t, Collider*> byKey_;
  bool structureDirty_ = false;
  ContactDispatcher contacts_;
};

}  // namespace engine
