#pragma once
// BarrierBlinking: a barrier recolours only its second child (its striped panel) when struck;
// the object carrying it keeps its own look.
#include "game/levels/BlinkingObstacle.h"

namespace game {

class BarrierBlinking : public BlinkingObstacle {
 public:
  engine::MaterialPtr barrierMaterial1;
  engine::MaterialPtr barrierMaterial2;

 protected:
  void ShowMaterial2() override { DisplayBarrierMaterial2(); }
  std::vector<engine::MeshRenderer*> Renderers() override;

 private:
  void DisplayBarrierMaterial1() { Show(barrierMaterial1, &BarrierBlinking::DisplayBarrierMaterial2); }
  void DisplayBarrierMaterial2() { Show(barrierMaterial2, &BarrierBlinking::DisplayBarrierMaterial1); }
};

}  // namespace game
