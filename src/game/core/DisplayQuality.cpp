/*
 * Matches the stored quality text to a row of kLevels and copies that row's values into the
 * engine's shared render settings.
 */
#include "game/core/DisplayQuality.h"

#include "engine/render/RenderSettings.h"
#include "game/core/PreferenceManager.h"

namespace game {

int DisplayQuality::Current() {
  const std::string stored = PreferenceManager::Quality();
  for (int i = 0; i < static_cast<int>(kLevels.size()); ++i)
    if (kLevels[i].name == stored) return i;
  return 0;
}

void DisplayQuality::Choose(int index) {
  if (index < 0 || index >= static_cast<int>(kLevels.size())) return;
  PreferenceManager::SetQuality(kLevels[index].name);
  // Comes after the write because Apply() reads the level back from the store.
  Apply();
}

void DisplayQuality::Apply() {
  const QualityLevel& level = kLevels[Current()];
  engine::RenderSettings& look = engine::RenderSettings::Get();
  look.renderScale = level.renderScale;
  look.shadows = level.shadows;
}

}  // namespace game
