#pragma once
// What the two menu hubs, the main menu and the garage, do alike: each slides a right and a
// left panel between an out point and an in point, and each has a music button whose picture
// shows the stored music switch while the music follows it. The hubs keep their own fields
// (rightSide, leftSideOutPosition, musicButton...); these read them by those names.
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiImage.h"

namespace game {

namespace menu_hub {

// Puts `panel` at the out point and slides it to the in point.
void SlideIn(engine::GameObject* panel, engine::GameObject* out, engine::GameObject* in, float seconds);
// Slides `panel` from where it is to the out point.
void SlideOut(engine::GameObject* panel, engine::GameObject* out, float seconds);

template <class Hub>
void MovePanelsIn(Hub& hub, float seconds) {
  SlideIn(hub.rightSide.get(), hub.rightSideOutPosition.get(), hub.rightSideInPosition.get(), seconds);
  SlideIn(hub.leftSide.get(), hub.leftSideOutPosition.get(), hub.leftSideInPosition.get(), seconds);
}

template <class Hub>
void MovePanelsOut(Hub& hub, float seconds) {
  SlideOut(hub.rightSide.get(), hub.rightSideOutPosition.get(), seconds);
  SlideOut(hub.leftSide.get(), hub.leftSideOutPosition.get(), seconds);
}

// The stored music switch on the button's picture, and the track played or muted to match; a
// stored value that is neither switch changes nothing.
void DisplayMusicSwitch(engine::UiImage& musicButton, const engine::SpritePtr& onSprite,
                        const engine::SpritePtr& offSprite);

template <class Hub>
void DisplayMusicButtonImage(Hub& hub) {
  DisplayMusicSwitch(*hub.musicButton, hub.musicOnSprite, hub.musicOffSprite);
}

}  // namespace menu_hub

}  // namespace game
