// A wheel ray caster for btRaycastVehicle that sees only solid shapes and never the chassis
// itself. Bullet's default one stops at the first object on the ray, so a wheel over a sensor
// volume (a parking area) would think it hangs in the air. The course's static shapes near the
// wheels are kept between rays (PhysicsWorld::RaycastNear): four rays a step through the whole
// broadphase were the costliest part of a driving frame headless.
#pragma once

#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class PhysicsWorld;

class SolidVehicleRaycaster : public btVehicleRaycaster {
 public:
  SolidVehicleRaycaster(PhysicsWorld& world, BodyId chassis) : world_(world), chassis_(chassis) {}

  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

 private:
  PhysicsWorld& world_;
  BodyId chassis_;
  RayNeighbourhood near_;
};

}  // namespace engine
