// CylinderCollider: a cylinder of `radius` and `height` along `direction` (0 = X, 1 = Y,
// 2 = Z), centred at `center` (the object's local space). Traffic cones and bollards.
#pragma once

#include "engine/physics/AxialCollider.h"

namespace engine {

class CylinderCollider : public AxialCollider {
 public:
  CylinderCollider() : AxialCollider(ShapeType::Cylinder, 1.0f) {}
};

}  // namespace engine
