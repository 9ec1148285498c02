#pragma once
// CoachSwitch: whether the first-drive coach may speak in this run. Off unless the program
// turns it on: a player's run does, a scripted run only on `coach on`, so tests and scripts
// never meet a prompt they did not ask for.
#include "engine/core/Engine.h"
#include "engine/core/System.h"

namespace game {

class CoachSwitch : public engine::System {
 public:
  bool enabled = false;
  // Test only (the screenshot gallery): the first-drive lesson runs on every level, not just
  // the first, so its prompts can be seen over each category's surroundings.
  bool everyLevel = false;

  static CoachSwitch& Get() { return engine::Engine::Get().Service<CoachSwitch>(); }
};

}  // namespace game
