#pragma once
// DrivingKeys: which keyboard keys drive a car. The input service holds one table; its
// "Horizontal" and "Vertical" key axes and KeyboardDriving read it. Whoever owns the player's
// choices (the game) hands the service a new table when they change; a fresh engine drives
// with the defaults: arrows or W/S/A/D, Space for the handbrake.
#include <vector>

#include "engine/input/Key.h"

namespace engine {

struct DrivingKeys {
  std::vector<Key> throttle{Key::Up, Key::W};
  std::vector<Key> brake{Key::Down, Key::S};  // held at a standstill: reverse
  std::vector<Key> left{Key::Left, Key::A};
  std::vector<Key> right{Key::Right, Key::D};
  std::vector<Key> handbrake{Key::Space};
};

}  // namespace engine
