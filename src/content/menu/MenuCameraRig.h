#pragma once
// MenuCameraRig: the menu scene's camera rig and its scene data.
//
// - "CameraRig": the perspective camera (tagged MainCamera, with the audio listener), the
//   CameraHandler and the PinchZoom (off until garage mode). Its first child is the
//   GarageFlourish, restarted on arrival at the garage and on every paint change.
// - "Camera": the pivot the garage drags turn (CameraController, off until garage mode). The
//   rig hangs under it, so turning the pivot turns the view around the vehicle it stands on;
//   the garage pose hangs under it too, so the pose is the same for every vehicle.
// - The tour: four front points sweeping along the row from the left, three high points back
//   over it from the left, four points behind the row from the right, ending by the left
//   wall, where the front path begins again. Every leg stays clear of the vehicles.
// - The five orbit targets stand on the showroom's marks, turned like the vehicles on them.
// - "InputManager": the garage's drag input.
#include <vector>

#include "content/menu/Showroom.h"

namespace engine {
class Camera;
}

namespace content::menu {

inline constexpr float kTourStepSeconds = 5.0f;
inline constexpr float kGarageSettleSeconds = 0.5f;
// A drag of d pixels turns the view by d (1 - r) / r degrees: a third of a degree a pixel, so
// a swipe across half a 1080-pixel-wide phone turns it half way round, eased out in a few frames.
inline constexpr float kDragLerpRate = 0.75f;

engine::Camera* BuildMenuCameraRig(const std::vector<ShowroomMark>& marks);

}  // namespace content::menu
