#include "engine/physics/SolidVehicleRaycaster.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// How far around the first wheel ray the course's static shapes are gathered: the other wheels
// are within it, and a car at speed drives through it in a few dozen steps.
constexpr float kReach = 4.0f;
}  // namespace

void* SolidVehicleRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
  const glm::vec3 a = physics_detail::ToGlm(from);
  const glm::vec3 b = physics_detail::ToGlm(to);
  const float length = glm::length(b - a);
  RayFilter filter;
  filter.ignore = chassis_;
  const std::optional<RayHit> hit = world_.RaycastNear(near_, kReach, a, b - a, length, filter);
  if (!hit || !world_.IsValid(hit->body)) return nullptr;
  result.m_hitPointInWorld = physics_detail::ToBt(hit->point);
  result.m_hitNormalInWorld = physics_detail::ToBt(hit->normal);
  result.m_distFraction = length > 0.0f ? hit->distance / length : 0.0f;
  // btRaycastVehicle only tests the result for null and treats the ground as fixed.
  return world_.BulletBody(hit->body);
}

}  // namespace engine
