#pragma once
// CentredRow: keeps the active children of its object side by side, centred along x with a
// fixed gap, so a card's row of buttons stays balanced when one of them is switched off.
// Only x moves; each child keeps its own y.
#include "engine/core/Behaviour.h"

namespace content::ui {

class CentredRow : public engine::Behaviour {
 public:
  float gap = 64.0f;

  void OnEnable() override { Arrange(); }
  void LateUpdate() override { Arrange(); }
  void Arrange();
};

}  // namespace content::ui
