#pragma once
// Player: a test mover. Each frame it drives its object with the two standard input axes:
// "Vertical" forwards and back along its own facing, "Horizontal" turning about its own
// vertical axis.
#include "engine/core/Behaviour.h"

namespace game {

class Player : public engine::Behaviour {
 public:
  float moveSpeed = 20.0f;      // world units a second at full deflection
  float rotationSpeed = 30.0f;  // degrees a second at full deflection

  void Update() override;
};

}  // namespace game
