/*
 * Turns a step and an input device into the cap and line of a prompt. WordsFor picks one of three
 * wordings by device, and each has its own switch over the steps. Only the keyboard wording looks
 * up bindings, on every call, so a rebound throttle or brake shows the next time the words are
 * asked for; the engine and camera keys are fixed text.
 */
#include "game/coach/CoachWords.h"

#include "engine/input/Key.h"
#include "game/core/KeyBindings.h"

namespace game {

namespace {

// "W or Up", or just "Up" when the player bound the arrow itself.
std::string KeysOf(DrivingAction action) {
  const engine::Key bound = KeyBindings::Bound(action);
  std::string keys(engine::KeyName(bound));
  // The fixed key is added only if the action has one and it differs from the bound key, so the
  // same name is not said twice.
  if (auto fixed = KeyBindings::FixedKey(action); fixed && *fixed != bound)
    keys += " or " + std::string(engine::KeyName(*fixed));
  return keys;
}

// The passing cube glows green at the bay's centre.
constexpr const char* kSpotLine = "Stop with the car's centre on the yellow spot";

CoachWords Keyboard(CoachStep step) {
  switch (step) {
    case CoachStep::Engine: return {"E", "Start the engine"};
    case CoachStep::Drive:
      // The cap has room for the bound key alone; the line names the alternative too.
      return {std::string(engine::KeyName(KeyBindings::Bound(DrivingAction::Throttle))),
              "Hold " + KeysOf(DrivingAction::Throttle) + " to drive"};
    case CoachStep::Camera: return {"C", "Press C for the view from above"};
    case CoachStep::Spot: return {"", kSpotLine};
    case CoachStep::Reverse:
      return {std::string(engine::KeyName(KeyBindings::Bound(DrivingAction::Brake))),
              "Hold " + KeysOf(DrivingAction::Brake) + " at a stop to reverse"};
  }
  // Reached only by a value outside the enumerators; cap and line are then both empty.
  return {};
}

CoachWords Pad(CoachStep step) {
  switch (step) {
    case CoachStep::Engine: return {"Y", "Start the engine"};
    case CoachStep::Drive: return {"RT", "Hold the right trigger to drive"};
    case CoachStep::Camera: return {"RB", "Press RB for the view from above"};
    case CoachStep::Spot: return {"", kSpotLine};
    case CoachStep::Reverse: return {"LT", "Hold the left trigger at a stop to reverse"};
  }
  return {};
}

CoachWords Touch(CoachStep step) {
  switch (step) {
    case CoachStep::Engine: return {"", "Tap ENGINE to start"};
    case CoachStep::Drive: return {"", "Hold the green pedal to drive"};
    case CoachStep::Camera: return {"", "Tap the camera for the view from above"};
    case CoachStep::Spot: return {"", kSpotLine};
    case CoachStep::Reverse: return {"", "Hold the red pedal at a stop to reverse"};
  }
  return {};
}

}  // namespace

CoachWords WordsFor(CoachStep step, engine::InputDevice device) {
  switch (device) {
    case engine::InputDevice::Gamepad: return Pad(step);
    case engine::InputDevice::Pointer:
    // The mouse shares the touch wording, since both work the on-screen controls.
    case engine::InputDevice::Touch: return Touch(step);
    // Before any input the desktop's keyboard is the likelier one.
    case engine::InputDevice::None:
    case engine::InputDevice::Keyboard: return Keyboard(step);
  }
  return Keyboard(step);
}

}  // namespace game
