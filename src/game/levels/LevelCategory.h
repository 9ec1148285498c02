#pragma once
// LevelCategory: the four difficulty categories of 24 levels each, and their progress counters.
//
// - Category c (1 Beginner, 2 Intermediate, 3 Advance, 4 Expert) holds the global levels
//   24(c - 1) + 1 to 24c; its offset is 24(c - 1).
// - A counter k means the category's levels 1..k are playable; 25 means all 24 are passed.
// - The counters are read from and written to the store at each call; nothing is kept here.

namespace game {

class LevelCategory {
 public:
  LevelCategory() = delete;

  static constexpr int kLevelsPerCategory = 24;
  static constexpr int kCount = 4;
  static constexpr int kNone = 0;

  // The category of a global level number, or kNone outside 1..96.
  static int Of(int level);
  // 24(c - 1).
  static int Offset(int category);
  // The stored progress counter of category 1..4 (0 for any other value, which has none).
  static int LevelsUnlocked(int category);
  // Writes category 1..4's counter; any other category has none and nothing is written.
  static void SetLevelsUnlocked(int category, int value);
};

}  // namespace game
