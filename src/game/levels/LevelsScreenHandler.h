#pragma once
// LevelsScreenHandler: the level list of one difficulty category, 24 level buttons. The four
// category screens are this one behaviour with their own category (BeginnerLevelsScreenHandler
// and its three siblings); nothing else differs between them.
//
// - Each time the screen is shown, levels 1..k of the category (k its stored progress counter)
//   get the playable face with black numbers, the rest the not-yet-reached face with white ones.
//   Beside the faces: a passed level (below k) shows its best stars lit and the rest dimmed,
//   level k, the next to play, its highlight, and the locked ones neither.
// - A level button beyond the counter does nothing; a reached one writes its global number to
//   "LEVEL_SELECTED" and leaves for the play scene through the loading screen.
// - The close button clears the main menu's category highlight and hides this screen.
#include <array>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiImage.h"
#include "game/screens/GameScreens.h"

namespace game {

class LevelsScreenHandler : public engine::Behaviour {
 public:
  // In the order of their in-category numbers: entry j is level j + 1. Each has an image;
  // its first child carries the text with the level's number.
  std::vector<engine::Ref<engine::GameObject>> levelButtons;
  engine::SpritePtr levelUnlockedSprite;
  engine::SpritePtr levelLockedSprite;
  // Entry j goes with levelButtons[j]: its three stars and its next-to-play highlight, any of
  // which may be missing.
  struct LevelBadge {
    std::array<engine::Ref<engine::UiImage>, 3> stars;
    engine::Ref<engine::GameObject> starsRow;
    engine::Ref<engine::GameObject> nextHighlight;
  };
  std::vector<LevelBadge> levelBadges;
  glm::vec4 starEarnedColor{1.0f, 0.79f, 0.16f, 1.0f};
  glm::vec4 starMissedColor{1.0f, 1.0f, 1.0f, 0.3f};

  void OnEnable() override;

  // _levelNumber: the button's in-category number, 1 to 24.
  void onLevelButtonClick(int _levelNumber);
  void onCloseButtonClick();

  int category() const { return category_; }
  GameScreens screen() const { return screen_; }

 protected:
  LevelsScreenHandler(int category, GameScreens screen) : category_(category), screen_(screen) {}

 private:
  void DisplayLocks();
  void DisplayStars();

  int category_;
  GameScreens screen_;
};

}  // namespace game
