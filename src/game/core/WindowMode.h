#pragma once
// WindowMode: the desktop window as the player left it. Fullscreen and the windowed size are
// kept in the store (PreferenceManager) and read back when the next run opens its window.
//
// - ToggleFullscreen / SetFullscreen ask the display and store the outcome; nothing is stored
//   when there is no window or the system refuses.
// - RememberSize stores the window's size while it is windowed and differs from what is kept.
// - kMinimumSize: below it the smallest captions (16 units of the 1280 x 720 layout) would be
//   drawn under 11 pixels high and stop being readable.
#include <glm/vec2.hpp>

namespace game {

class WindowMode {
 public:
  WindowMode() = delete;

  static constexpr glm::ivec2 kMinimumSize{800, 600};
  static constexpr glm::ivec2 kMaximumSize{16384, 16384};

  // The stored windowed size, held within the minimum and maximum.
  static glm::ivec2 StoredSize();
  static bool StoredFullscreen();

  static bool ToggleFullscreen();
  static bool SetFullscreen(bool fullscreen);
  // Whether the window is showing fullscreen now (false headless).
  static bool IsFullscreen();
  // Whether there is a window to switch at all (false headless).
  static bool HasWindow();
  static void RememberSize();
};

}  // namespace game
