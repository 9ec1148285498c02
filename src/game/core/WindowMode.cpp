/*
 * Keeps the stored window settings in step with the live display. Switching modes asks the display
 * first and writes the store after it agrees, while the stored size is limited when read, not when
 * written.
 */
#include "game/core/WindowMode.h"

#include <glm/common.hpp>

#include "engine/device/Display.h"
#include "game/core/PreferenceManager.h"
#include "game/core/Switch.h"

namespace game {

glm::ivec2 WindowMode::StoredSize() {
  const glm::ivec2 stored{PreferenceManager::WindowWidth(), PreferenceManager::WindowHeight()};
  // Each side is limited on its own: a stored 640 x 900 comes back as 800 x 900.
  return glm::clamp(stored, kMinimumSize, kMaximumSize);
}

bool WindowMode::StoredFullscreen() { return IsOn(PreferenceManager::Fullscreen()); }

bool WindowMode::HasWindow() { return engine::Display::Get().available(); }

bool WindowMode::IsFullscreen() { return engine::Display::Get().fullscreen(); }

bool WindowMode::SetFullscreen(bool fullscreen) {
  engine::Display& display = engine::Display::Get();
  if (!display.available()) return false;
  // Leaving a window for fullscreen: keep the windowed size it had, to come back to next run.
  if (fullscreen && !display.fullscreen()) RememberSize();
  // When the display is already in the wanted mode it is not asked again, but the store is still
  // written.
  if (display.fullscreen() != fullscreen && !display.SetFullscreen(fullscreen)) return false;
  PreferenceManager::SetFullscreen(SwitchName(fullscreen ? Switch::ON : Switch::OFF));
  return true;
}

bool WindowMode::ToggleFullscreen() { return SetFullscreen(!IsFullscreen()); }

void WindowMode::RememberSize() {
  const engine::Display& display = engine::Display::Get();
  // A fullscreen size must not replace the windowed one.
  if (!display.available() || display.fullscreen()) return;
  const glm::ivec2 size = display.size();
  if (size.x <= 0 || size.y <= 0) return;
  if (PreferenceManager::WindowWidth() != size.x) PreferenceManager::SetWindowWidth(size.x);
  if (PreferenceManager::WindowHeight() != size.y) PreferenceManager::SetWindowHeight(size.y);
}

}  // namespace game
