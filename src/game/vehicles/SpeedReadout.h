#pragma once
// SpeedReadout: the HUD's speed (whole km/h) and gear letter for the selected vehicle, written
// each frame from the same rules the scripts' state reports (GearName.h).
#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class SpeedReadout : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> speedText;
  engine::Ref<engine::Text> gearText;
  // The gear letter's colour for D, N and R: reverse stands out.
  glm::vec4 driveColour{1.0f};
  glm::vec4 neutralColour{1.0f};
  glm::vec4 reverseColour{1.0f};

  void LateUpdate() override;
};

}  // namespace game
