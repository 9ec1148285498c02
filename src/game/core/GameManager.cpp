#include "game/core/GameManager.h"

#include "game/platform/Platform.h"

namespace game {

void GameManager::Awake() { RegisterInstance(this, /*surviveLoads=*/true); }

void GameManager::Start() {
  // The screen must never dim while the game runs.
  platform::SetSleepTimeout(platform::kSleepTimeoutNeverSleep);
}

}  // namespace game
