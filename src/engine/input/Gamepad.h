#pragma once
// A game controller in the common layout (SDL's game controller mapping): face buttons by
// position of an Xbox pad, shoulders, sticks and triggers.
//
// - Stick axes run from -1 to 1, x to the right and y down as the hardware reports them;
//   the named axes "Horizontal"/"Vertical" turn y around so that up is positive.
// - Trigger axes run from 0 to 1.
namespace engine {

enum class GamepadButton {
  A,
  B,
  X,
  Y,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DPadUp,
  DPadDown,
  DPadLeft,
  DPadRight,
  Count
};

enum class GamepadAxis { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };

inline constexpr int kGamepadButtonCount = static_cast<int>(GamepadButton::Count);
inline constexpr int kGamepadAxisCount = static_cast<int>(GamepadAxis::Count);

}  // namespace engine
