/*
 * Maps a global level number to its category, and a category to its offset and stored counter.
 * Adding Offset to an in-category number gives the global one: level 30 is in category 2, whose
 * offset is 24, so it is that category's level 6.
 */
#include "game/levels/LevelCategory.h"

#include "game/core/PreferenceManager.h"

namespace game {

int LevelCategory::Of(int level) {
  if (level >= 1 && level <= 24) return 1;
  if (level >= 25 && level <= 48) return 2;
  if (level >= 49 && level <= 72) return 3;
  if (level >= 73 && level <= 96) return 4;
  return kNone;
}

// No range check here: kNone would give -24, so rule it out before calling.
int LevelCategory::Offset(int category) { return kLevelsPerCategory * (category - 1); }

int LevelCategory::LevelsUnlocked(int category) {
  switch (category) {
    case 1: return PreferenceManager::BeginnerLevelsUnlocked();
    case 2: return PreferenceManager::IntermediateLevelsUnlocked();
    case 3: return PreferenceManager::AdvanceLevelsUnlocked();
    case 4: return PreferenceManager::ExpertLevelsUnlocked();
    default: return 0;
  }
}

void LevelCategory::SetLevelsUnlocked(int category, int value) {
  switch (category) {
    case 1: PreferenceManager::SetBeginnerLevelsUnlocked(value); break;
    case 2: PreferenceManager::SetIntermediateLevelsUnlocked(value); break;
    case 3: PreferenceManager::SetAdvanceLevelsUnlocked(value); break;
    case 4: PreferenceManager::SetExpertLevelsUnlocked(value); break;
    default: break;
  }
}

}  // namespace game
