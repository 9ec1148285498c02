#pragma once
// Track: the contexts that have a background track of their own. MianMenu is spelled so on
// purpose: the name is part of the game's vocabulary.

namespace game {

enum class Track {
  MianMenu = 0,
  Garage = 1,
  BeginnerCategory = 2,
  IntermediateCategory = 3,
  AdvanceCategory = 4,
  ExpertCategory = 5,
};

}  // namespace game
