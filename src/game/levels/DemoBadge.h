#pragma once
// DemoBadge: the HUD's DEMO badge, shown while the show-me drive runs; once the demo has
// parked it says it is the player's turn. It sits on an object that stays active with the
// HUD and switches only its `badge` on and off.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class DemoBadge : public engine::Behaviour {
 public:
  static constexpr const char* kDrivingTitle = "DEMO";
  static constexpr const char* kDrivingLine = "Any key or pedal takes over";
  static constexpr const char* kParkedTitle = "YOUR TURN";
  static constexpr const char* kParkedLine = "Parked like that - now you try";

  engine::Ref<engine::GameObject> badge;
  engine::Ref<engine::Text> title;
  engine::Ref<engine::Text> line;

  void OnEnable() override { Update(); }
  void Update() override;
};

}  // namespace game
