/*
 * Remembers the "Vehicle" object that touches the bay, from collision enter to exit, and measures
 * on request how far off and how crooked it stands.
 */
#include "game/levels/BayGuide.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Transform.h"

namespace game {

BayGuide::Reading BayGuide::Measure(const engine::Transform& bay, const glm::vec3& spot,
                                    const engine::Transform& vehicle) {
  Reading r;
  const glm::vec3 at = vehicle.position();
  r.offset = glm::length(glm::vec2(at.x - spot.x, at.z - spot.z));
  const glm::vec3 local = bay.InverseTransformPoint(at);
  r.local = {local.x, local.z};
  const glm::vec3 f = bay.InverseTransformDirection(vehicle.forward());
  // 0 when the vehicle faces the bay's local -z, 90 when it faces local +x.
  r.heading = glm::degrees(std::atan2(f.x, -f.z));
  const float turned = std::fmod(std::abs(r.heading), 180.0f);
  // Nose-in and tail-in count alike: a heading of -170 gives min(170, 10) = 10, so the angle stays
  // within 0 to 90.
  r.angle = std::min(turned, 180.0f - turned);
  return r;
}

void BayGuide::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.gameObject && collision.gameObject->CompareTag("Vehicle")) vehicle_ = collision.gameObject;
}

void BayGuide::OnCollisionExit(const engine::Collision& collision) {
  // Another object leaving must not clear the remembered vehicle.
  if (collision.gameObject && vehicle_ && collision.gameObject == vehicle_.get()) vehicle_ = {};
}

// A course put away (another level chosen) forgets the vehicle that stood in its bay.
void BayGuide::OnDisable() { vehicle_ = {}; }

BayGuide::Reading BayGuide::Read() const {
  if (!vehicle_) return {};
  // Without a passing spot, the offset is taken from the bay's own origin.
  const glm::vec3 spot = passingSpot ? passingSpot->transform().position() : transform().position();
  return Measure(transform(), spot, vehicle_->transform());
}

}  // namespace game
