#pragma once
// VehicleCollidingHandler: the rules that end a level, on each vehicle's root object.
//
// - Touching the "LevelPassedCube" starts the HUD's level-passed loading window, unless the
//   level has failed; leaving the cube always runs the HUD's exit steps.
// - Touching an "Obstacle" fails the level once: a struck barrier stops its animation, the
//   device vibrates (while "VIBRATION" is "ON"), one failure in two raises the regular-ad
//   event, the fail latch is set, a running fill stops, the driving controls and an open
//   settings screen are hidden and the level-failed screen is shown. Later obstacle contacts
//   do nothing, and neither does any once the level has passed. The obstacle that fails the
//   level is recorded first (StruckObstacle), for the failed card and the state.
#include "engine/core/Behaviour.h"

namespace game {

class GamePlayScreenHandler;

class VehicleCollidingHandler : public engine::Behaviour {
 public:
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;

 private:
  void FailLevel(engine::GameObject& obstacle, GamePlayScreenHandler* hud);
};

}  // namespace game
