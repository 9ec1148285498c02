#pragma once
// DisplayQuality: the picture quality the player chose ("QUALITY"), for slow machines. Each
// level sets the renderer's render scale and shadows; Apply() makes the stored one take effect
// at once (the renderer's settings last for the run, across scene loads).
#include <array>
#include <string_view>

namespace game {

struct QualityLevel {
  std::string_view name;  // the stored text
  std::string_view label;
  float renderScale;
  bool shadows;
};

class DisplayQuality {
 public:
  DisplayQuality() = delete;

  static constexpr std::array<QualityLevel, 3> kLevels = {{
      {"HIGH", "HIGH", 1.0f, true},
      {"MEDIUM", "MEDIUM", 0.75f, true},
      {"LOW", "LOW", 0.5f, false},
  }};

  // The index in kLevels of the stored quality; an unknown text reads as HIGH.
  static int Current();
  // Stores the level of that index (0 high .. 2 low) and applies it; another index does nothing.
  static void Choose(int index);
  static void Apply();
};

}  // namespace game
