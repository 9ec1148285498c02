// CapsuleCollider: a capsule of `radius` and total `height` (caps included) along `direction`
// (0 = X, 1 = Y, 2 = Z), centred at `center` (the object's local space).
#pragma once

#include "engine/physics/AxialCollider.h"

namespace engine {

class CapsuleCollider : public AxialCollider {
 public:
  CapsuleCollider() : AxialCollider(ShapeType::Capsule, 2.0f) {}
};

}  // namespace engine
