#pragma once
// InputManager: watches the touch screen once a frame for the garage. While the camera rig is
// in garage mode, a moving first finger stops the rig's orbit and is published through
// ScreenDragged as the pixels it moved since the last frame; in the first frame with no finger
// on the screen the orbit starts again. In menu mode touches do nothing here.
//
// The mouse arrives as the first finger while its left button is held, so a mouse drag turns
// the view on the desktop with no code of its own.
//
//   auto token = InputManager::ScreenDragged().Subscribe([](float x, float y) { ... });
//   InputManager::ScreenDragged().Unsubscribe(token);
#include <functional>
#include <type_traits>

#include "engine/core/Behaviour.h"
#include "engine/events/Event.h"

namespace game {

// The drag callback: the first finger's movement since the previous frame, in screen pixels.
using Dragged = std::function<void(float xmovement, float ymovement)>;

class InputManager : public engine::Behaviour {
 public:
  using DragEvent = engine::Event<float, float>;
  static_assert(std::is_same_v<DragEvent::Handler, Dragged>, "the event's subscribers are Dragged callbacks");

  // The drag event, shared by every subscriber; it lives with the engine, so a fresh engine
  // starts with no subscriber.
  static DragEvent& ScreenDragged();

  // The last published drag.
  float xMovement() const { return _xMovement; }
  float yMovement() const { return _yMovement; }

  void Update() override;

 private:
  static void OnScreenDragged(float xmovement, float ymovement);

  float _xMovement = 0.0f;
  float _yMovement = 0.0f;
};

}  // namespace game
