#pragma once
// Touch: one finger on the screen as the game sees it in a frame.
//
// - Positions are window pixels, origin top-left, y down (the same space as pointer events,
//   the UI and Camera::ScreenPointToRay).
// - deltaPosition is the movement since the previous frame; 0 in the frame the touch began.
// - A touch shows Began in its first frame and Ended (or Canceled) in the frame after it
//   lifted, so even a tap shorter than a frame is seen once down and once up.
// - fingerId is small and stable for the life of the touch; a new touch takes the lowest free id.
#include <glm/vec2.hpp>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  glm::vec2 position{0.0f};
  glm::vec2 deltaPosition{0.0f};
};

const char* TouchPhaseName(TouchPhase phase);

}  // namespace engine
