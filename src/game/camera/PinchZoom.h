#pragma once
// PinchZoom: zooms a perspective camera with a two-finger pinch by changing its field of view
// between MinZoom and MaxZoom. It sits on the camera rig, which enables it in garage mode only.
//
// - A gesture starts in the first frame with two fingers: it notes their distance and the
//   present field of view, and zooms nothing yet. Every later frame of the gesture sets the
//   field of view to start distance / distance x start field of view, so it follows the ratio
//   to the start and does not build up frame by frame.
// - Spreading (further apart than at the start) never goes below MinZoom; closing (as close or
//   closer) never above MaxZoom. Each direction applies only its own bound.
// - The mouse wheel arrives as a pinch (engine/input/WheelPinch.h), so it zooms on the desktop.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

namespace game {

namespace Version3 {

class PinchZoom : public engine::Behaviour {
 public:
  // The widest and narrowest fields of view a pinch may reach, in degrees.
  static inline const float MaxZoom = 60.0f;
  static inline const float MinZoom = 20.0f;

  // The camera whose field of view changes; set with the scene.
  engine::Ref<engine::Camera> targetCamera;
  // The target camera's field of view when this component was created.
  float initialFieldOfViewSize = 0.0f;
  // The field of view and the finger distance at the start of the gesture; 0 with none.
  float currentFieldOfViewSize = 0.0f;
  float lastDistance = 0.0f;

  void Awake() override;
  void Update() override;

  // Swaps fields of view with another camera: the new one takes the target's present view,
  // the target returns to its first view, and the new camera's former view becomes the one
  // remembered as first. The zoom stays on targetCamera.
  void ChangeCamera(engine::Camera* newTargetCamera);
};

}  // namespace Version3

}  // namespace game
