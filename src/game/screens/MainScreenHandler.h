#pragma once
// MainScreenHandler: the hub of the menu scene. Four category buttons open their level lists
// over the menu; the settings, about and exit buttons slide the side panels out and open their
// screen over the menu half a second later; the garage button does the same with the garage,
// shown alone. Other screens call MoveIn to slide the panels back, DisplayMusicButtonImage to
// apply the music switch, and DisplayLevelCategorySelectionImage to clear the highlight.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiImage.h"

namespace game {

class MainScreenHandler : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> rightSide;
  engine::Ref<engine::GameObject> leftSide;
  // Points whose world positions are where each panel rests when shown (in) or hidden (out).
  engine::Ref<engine::GameObject> rightSideInPosition;
  engine::Ref<engine::GameObject> rightSideOutPosition;
  engine::Ref<engine::GameObject> leftSideInPosition;
  engine::Ref<engine::GameObject> leftSideOutPosition;
  // The image of the music button that shows the music state.
  engine::Ref<engine::UiImage> musicButton;
  engine::SpritePtr musicOnSprite;
  engine::SpritePtr musicOffSprite;
  engine::Ref<engine::GameObject> level1SelectionImage;
  engine::Ref<engine::GameObject> level2SelectionImage;
  engine::Ref<engine::GameObject> level3SelectionImage;
  engine::Ref<engine::GameObject> level4SelectionImage;
  // The category whose highlight shows, 1 to 4; 5 for none.
  int levelCategorySelected = 5;

  // Each time the main menu is shown.
  void OnEnable() override;

  void onlevelCategoryButtonClick(int categoryNumber);
  void onSettingsButtonClick();
  void onAboutUsButtonClick();
  void onExitButtonClick();
  void onGarageButtonClick();
  void onMusicButtonClick();

  void DisplaySettingsScreen();
  void DisplayAboutUsScreen();
  void DisplayExitScreen();
  void DisplayGarageScreen();

  void MoveIn();
  void MoveOut();
  void DisplayMusicButtonImage();
  void DisplayLevelCategorySelectionImage();
};

}  // namespace game
