#pragma once
// InputBackend: where input comes from. The input service asks its backend once a frame, at
// the start, to hand over what happened since the last frame (Pump), and routes rumble to it.
// Backends: the SDL event pump in a window, NullInput headless (nothing arrives but what a
// script or test feeds in).
namespace engine {

class InputSystem;

class InputBackend {
 public:
  virtual ~InputBackend() = default;
  // Feeds the events since the last call into `input` (InputSystem's feeding calls).
  virtual void Pump(InputSystem& input) = 0;
  // One rumble on the connected gamepad: motor strengths 0..1 for `milliseconds`. False when
  // no gamepad can rumble, so the caller can show the shake another way.
  virtual bool Rumble(float lowFrequency, float highFrequency, int milliseconds) = 0;
};

}  // namespace engine
