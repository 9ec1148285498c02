#pragma once
// CameraController: turns its object about the vertical axis by the horizontal garage drags
// (InputManager::ScreenDragged), easing each turn out over the following frames. It sits on the
// object named "Camera"; the rig enables it in garage mode and disables it on the way back.
//
// Each frame the pending turn shrinks by _lerpRate (0..1) and what is left turns the object,
// clockwise seen from above for a drag to the right (the vehicle in view follows the finger),
// so a drag of d pixels turns it by d(1-r), d(1-r)^2, ... degrees: d(1-r)/r in all.
// The turn is counted per frame, not per second. Drags that arrive while it is disabled wait.
#include "engine/core/Behaviour.h"
#include "engine/events/Event.h"

namespace game {

class CameraController : public engine::Behaviour {
 public:
  // The share of the pending turn dropped each frame; set with the scene.
  float _lerpRate = 0.1f;
  // The horizontal turn still pending, in degrees; positive turns clockwise seen from above.
  float _xRotation = 0.0f;
  // The vertical drag amount: gathered but cleared before use, so vertical drags turn nothing.
  float _yYRotation = 0.0f;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Rotate(float xMovement, float yMovement);

  engine::Event<float, float>::Token subscription_ = 0;
  bool subscribed_ = false;
};

}  // namespace game
