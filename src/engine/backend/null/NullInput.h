#pragma once
// NullInput: the input backend of a headless run. No device delivers anything: input comes
// only from what automation or a test feeds into the InputSystem, and there is no gamepad to
// rumble (so a vibration shows as a camera shake).
#include "engine/input/InputBackend.h"

namespace engine {

class NullInput final : public InputBackend {
 public:
  void Pump(InputSystem&) override {}
  bool Rumble(float, float, int) override { return false; }
};

}  // namespace engine
