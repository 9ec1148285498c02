/*
 * Switches fullscreen on its keys, then watches the window size each frame until it settles.
 */
#include "app/WindowKeys.h"

#include <glm/common.hpp>

#include "engine/core/Engine.h"
#include "engine/device/Display.h"
#include "engine/input/InputSystem.h"
#include "game/core/WindowMode.h"

namespace app {

void WindowKeys::BeginFrame() {
  const engine::InputSystem& input = engine::Engine::Get().Service<engine::InputSystem>();
  const bool alt = input.GetKey(engine::Key::LeftAlt) || input.GetKey(engine::Key::RightAlt);
  if (input.GetKeyDown(engine::Key::F11) || (alt && input.GetKeyDown(engine::Key::Return)))
    game::WindowMode::ToggleFullscreen();

  if (!rememberSize_) return;
  const glm::ivec2 size = engine::Display::Get().size();
  if (size != seen_) {
    seen_ = size;
    stillFor_ = 0;
  } else if (++stillFor_ == kSettleFrames) {
    // Window managers that ignore the minimum (or none at all) can leave the window smaller.
    const glm::ivec2 minimum = game::WindowMode::kMinimumSize;
    if (!engine::Display::Get().fullscreen() && (size.x < minimum.x || size.y < minimum.y))
      engine::Display::Get().SetSize(glm::max(size, minimum));
    else
      game::WindowMode::RememberSize();
  }
}

}  // namespace app
