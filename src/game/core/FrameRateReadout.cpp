/*
 * Shows or hides the readout object to match the stored switch, at start and on each call of
 * Display().
 */
#include "game/core/FrameRateReadout.h"

#include "game/core/PreferenceManager.h"
#include "game/core/Switch.h"

namespace game {

void FrameRateReadout::Awake() { RegisterInstance(this, /*surviveLoads=*/true); }

void FrameRateReadout::Start() { Display(); }

void FrameRateReadout::Display() {
  if (readout) readout->SetActive(IsOn(PreferenceManager::ShowFps()));
}

}  // namespace game
