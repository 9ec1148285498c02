#pragma once
// CoachWords: what a coach prompt says for the device the player used last: the key or pad
// button in a key cap and a short line; on touch and mouse the cap is empty and the prompt
// shows its icon over the on-screen control it points at instead.
#include <string>

#include "engine/input/InputDevice.h"
#include "game/coach/CoachSteps.h"

namespace game {

struct CoachWords {
  std::string cap;  // empty: no key cap, the prompt's icon shows
  std::string line;
};

// Keyboard lines name the player's own driving keys (KeyBindings) and the fixed arrow.
CoachWords WordsFor(CoachStep step, engine::InputDevice device);

}  // namespace game
