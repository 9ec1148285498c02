#pragma once
// Blinking: an obstacle that recolours itself when struck (crates, tyre stacks, bollards,
// parked cars).
#include "game/levels/BlinkingObstacle.h"

namespace game {

class Blinking : public BlinkingObstacle {
 public:
  engine::MaterialPtr material1;
  engine::MaterialPtr material2;

 protected:
  void ShowMaterial2() override { DisplayMaterial2(); }
  std::vector<engine::MeshRenderer*> Renderers() override;

 private:
  void DisplayMaterial1() { Show(material1, &Blinking::DisplayMaterial2); }
  void DisplayMaterial2() { Show(material2, &Blinking::DisplayMaterial1); }
};

}  // namespace game
