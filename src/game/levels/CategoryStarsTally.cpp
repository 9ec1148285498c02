/*
 * Writes the category's star total over its maximum whenever the object is enabled.
 */
#include "game/levels/CategoryStarsTally.h"

#include <string>

#include "game/levels/LevelStars.h"

namespace game {

void CategoryStarsTally::OnEnable() {
  if (!text) return;
  text->text = std::to_string(LevelStars::CategoryTotal(category)) + "/" + std::to_string(LevelStars::kCategoryMost);
}

}  // namespace game
