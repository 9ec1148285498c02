#include "game/core/GameManager.h"

#include "game/core/DisplayQuality.h"
#include "game/core/KeyBindings.h"
#include "game/platform/Platform.h"

namespace game {

void GameManager::Awake() { RegisterInstance(this, /*surviveLoads=*/true); }

void GameManager::Start() {
  // The screen must never dim while the game runs.
  platform::SetSleepTimeout(platform::kSleepTimeoutNeverSleep);
  // The player's driving keys and picture quality, from the store.
  KeyBindings::Apply();
  DisplayQuality::Apply();
}

}  // namespace game
