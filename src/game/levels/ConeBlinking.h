#pragma once
// ConeBlinking: a cone recolours itself and its parent's first child (its other part)
// together when struck.
#include "game/levels/BlinkingObstacle.h"

namespace game {

class ConeBlinking : public BlinkingObstacle {
 public:
  engine::MaterialPtr coneMaterial1;
  engine::MaterialPtr coneMaterial2;

 protected:
  void ShowMaterial2() override { DisplayConeMaterial2(); }
  std::vector<engine::MeshRenderer*> Renderers() override;

 private:
  void DisplayConeMaterial1() { Show(coneMaterial1, &ConeBlinking::DisplayConeMaterial2); }
  void DisplayConeMaterial2() { Show(coneMaterial2, &ConeBlinking::DisplayConeMaterial1); }
};

}  // namespace game
