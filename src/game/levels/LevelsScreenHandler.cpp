/*
 * Draws a category's level buttons from its stored counter and starts the level that is clicked.
 * Faces and badges are redrawn at each OnEnable, so progress made since the last showing appears
 * without any notification. A click stores the global level number, prepares the loading screen
 * and then switches to it.
 */
#include "game/levels/LevelsScreenHandler.h"

#include <glm/vec4.hpp>

#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/PreferenceManager.h"
#include "game/levels/LevelCategory.h"
#include "game/levels/LevelStars.h"
#include "game/screens/LoadingScreenHandler.h"
#include "game/screens/MainScreenHandler.h"
#include "game/screens/UIManager.h"

namespace game {

namespace {

constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kBlack{0.0f, 0.0f, 0.0f, 1.0f};
// Lies outside categories 1 to 4, so it stands for none of them.
constexpr int kNoCategoryHighlighted = 5;
constexpr int kPlayScene = 1;

// Image and label are handled separately: a button without children still gets its sprite, and the
// child count is checked before the first child is fetched.
void ShowFace(const engine::Ref<engine::GameObject>& button, const engine::SpritePtr& sprite, const glm::vec4& ink) {
  if (!button) return;
  if (auto* image = button->GetComponent<engine::UiImage>()) image->sprite = sprite;
  if (button->transform().childCount() == 0) return;
  if (auto* text = button->transform().GetChild(0)->gameObject()->GetComponent<engine::Text>()) text->color = ink;
}

}  // namespace

void LevelsScreenHandler::OnEnable() {
  DisplayLocks();
  DisplayStars();
}

void LevelsScreenHandler::DisplayLocks() {
  // Every button is locked first and the reached ones are then repainted, so no face is left over
  // from an earlier showing.
  for (const auto& button : levelButtons) ShowFace(button, levelLockedSprite, kWhite);
  // The counter is read before each step; 25 (a completed category) passes the last button.
  // Steps past the last button draw nothing, so the walk stops there: a damaged store's
  // counter in the billions would otherwise hold the screen for minutes.
  for (int j = 0; j < LevelCategory::kLevelsPerCategory && j < LevelCategory::LevelsUnlocked(category_); ++j) {
    if (j < static_cast<int>(levelButtons.size()))
      ShowFace(levelButtons[static_cast<size_t>(j)], levelUnlockedSprite, kBlack);
  }
}

void LevelsScreenHandler::DisplayStars() {
  const int unlocked = LevelCategory::LevelsUnlocked(category_);
  for (size_t j = 0; j < levelBadges.size() && j < static_cast<size_t>(LevelCategory::kLevelsPerCategory); ++j) {
    const LevelBadge& badge = levelBadges[j];
    const int number = static_cast<int>(j) + 1;
    // With a counter of 5, levels 1 to 4 are passed, 5 is highlighted and 6 onwards show neither.
    // With 25, all 24 are passed and no number matches the highlight.
    const bool passed = number < unlocked;
    // Both parts are switched on or off before unpassed levels are skipped, which clears what an
    // earlier showing left active.
    if (badge.starsRow) badge.starsRow->SetActive(passed);
    if (badge.nextHighlight) badge.nextHighlight->SetActive(number == unlocked);
    if (!passed) continue;
    // A level passed before stars were kept shows three dimmed ones: there is a best to earn.
    const int stars = LevelStars::Stored(number + LevelCategory::Offset(category_));
    // The stored count lights stars from the left of the array: 2 lights entries 0 and 1 and dims
    // entry 2.
    for (int s = 0; s < LevelStars::kMaxStars; ++s)
      if (badge.stars[static_cast<size_t>(s)])
        badge.stars[static_cast<size_t>(s)]->color = s < stars ? starEarnedColor : starMissedColor;
  }
}

void LevelsScreenHandler::onLevelButtonClick(int _levelNumber) {
  // Checked before anything is written: with a counter of 3, button 4 leaves the selection
  // unchanged and plays no sound.
  if (LevelCategory::LevelsUnlocked(category_) < _levelNumber) return;
  // Button 5 of category 3 stores 5 + 48 = 53.
  PreferenceManager::SetLevelsSelected(_levelNumber + LevelCategory::Offset(category_));
  UIManager& ui = *UIManager::Instance();
  // The target scene is set before the loading screen is activated, so it is already in place when
  // that screen appears.
  if (auto* loading = ui.Handler<LoadingScreenHandler>(GameScreens::LoadingScreen)) loading->levelNumber = kPlayScene;
  ui.ActivateSpecificScreen(GameScreens::LoadingScreen);
  if (auto game = GameManager::Instance()) game->isGameStarted = true;
  if (auto audio = AudioManager::Instance()) audio->PlayButtonSound();
}

void LevelsScreenHandler::onCloseButtonClick() {
  UIManager& ui = *UIManager::Instance();
  if (auto* main = ui.Handler<MainScreenHandler>(GameScreens::MainScreen)) {
    // Set before the redraw call, which takes no argument and so gets the new selection only
    // through this field.
    main->levelCategorySelected = kNoCategoryHighlighted;
    main->DisplayLevelCategorySelectionImage();
  }
  // screen_ comes from the derived class's constructor, so this shared code hides the right
  // category's screen.
  ui.HideScreen(screen_);
  if (auto audio = AudioManager::Instance()) audio->PlayButtonSound();
}

}  // namespace game
