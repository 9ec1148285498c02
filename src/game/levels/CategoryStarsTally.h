#pragma once
// CategoryStarsTally: the stars earned in one category out of the most it holds ("12/72"), on
// the main menu's category button, read from the store each time the menu is shown.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class CategoryStarsTally : public engine::Behaviour {
 public:
  int category = 0;
  engine::Ref<engine::Text> text;

  void OnEnable() override;
};

}  // namespace game
