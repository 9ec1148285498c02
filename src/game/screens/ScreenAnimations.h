#pragma once
// ScreenAnimations: the entry animation a screen plays each time it is shown.

namespace game {

enum class ScreenAnimations {
  None = 0,
  MoveScreen = 1,
  ScaleScreen = 2,
};

}  // namespace game
