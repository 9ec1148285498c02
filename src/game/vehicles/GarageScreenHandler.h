#pragma once
// GarageScreenHandler: the garage screen, where the player picks one of the five vehicles and
// paints it in one of its seven colours while the camera rig turns around it.
//
// - Each time the screen is shown: the selected vehicle takes its stored paint, the music
//   switch, the selection marks and the colour buttons' swatches are drawn from the store, and
//   both side panels slide in.
// - A vehicle button stores the choice at once (no confirmation), repaints and sends the rig
//   to the new vehicle; the button of the vehicle already chosen only clicks.
// - A colour button paints the selected vehicle for good, restarts the rig's first child (the
//   paint burst) and sprays instead of clicking.
// - The paint window slides between its up and down points; its flag is kept for the run.
// - The play button sends the rig back to its tour and shows the main menu alone after the
//   panels slide out; the settings button opens the settings screen over the garage.
// Everything but isPaintWindowDisplayed is read from the store when it is needed.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiImage.h"

namespace game {

class GarageScreenHandler : public engine::Behaviour {
 public:
  static constexpr float kSlideSeconds = 0.5f;
  static constexpr float kHandOverSeconds = 0.5f;

  engine::Ref<engine::GameObject> rightSide;
  engine::Ref<engine::GameObject> rightSideInPosition;
  engine::Ref<engine::GameObject> rightSideOutPosition;
  engine::Ref<engine::GameObject> leftSide;
  engine::Ref<engine::GameObject> leftSideInPosition;
  engine::Ref<engine::GameObject> leftSideOutPosition;
  // The image of the music switch.
  engine::Ref<engine::UiImage> musicButton;
  engine::SpritePtr musicOnSprite;
  engine::SpritePtr musicOffSprite;
  // The selection marks of the five vehicle buttons.
  engine::Ref<engine::GameObject> car1SelectionImage;
  engine::Ref<engine::GameObject> car2SelectionImage;
  engine::Ref<engine::GameObject> car3SelectionImage;
  engine::Ref<engine::GameObject> car4SelectionImage;
  engine::Ref<engine::GameObject> car5SelectionImage;
  // The seven colour buttons, each with the image that shows its swatch.
  std::vector<engine::Ref<engine::GameObject>> vehicleColorsButton;
  // Set: the paint window is at its down point; clear: at its up point.
  bool isPaintWindowDisplayed = false;
  engine::Ref<engine::GameObject> paintWindow;
  engine::Ref<engine::UiImage> paintWindowMoveButton;
  engine::SpritePtr moveDownSprite;  // shown while the window is up
  engine::SpritePtr moveUpSprite;    // shown while the window is down
  engine::Ref<engine::GameObject> upPosition;
  engine::Ref<engine::GameObject> downPosition;

  // Each time the garage is shown.
  void OnEnable() override;

  void onCarButtonClick(int _carNumber);
  void onCarColorButtonClick(int _colorNumber);
  void onPaintWindowButtonClick();
  void onMusicButtonClick();
  void DisplayMusicButtonImage();
  void onSettingsButtonClick();
  void onPlayButtonClick();
  void MoveIn();

  // The selection mark of vehicle 1..5, or nullptr.
  engine::GameObject* SelectionImage(int carNumber) const;

 private:
  void DisplaySettingsScreen();
  void DisplayMainScreen();
  void DisplayCarSelectionImage();
  void MoveOut();
  // ApplyColor with the selected vehicle's stored colour.
  void PaintSelectedVehicle();
};

}  // namespace game
