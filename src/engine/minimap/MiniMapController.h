// MiniMapController: the minimap, a top-down picture of the course around a target (the
// driven car) on a canvas of its own, with a marker for the car and one for the goal, and a
// button that slides the map panel out of view and back.
//
// How to use it
// - Content builds the canvas and fills the fields: the map camera, the image that shows its
//   picture, the two markers, the panel that slides with its two resting points and the
//   button. Set `target` to the transform to follow; without one the map stands still.
// - The map: each frame (LateUpdate) the camera hangs `height` above the target looking
//   straight down, orthographic, `viewRadius` metres from the middle to the top edge, with the
//   target's heading up the map (rotateWithTarget) or north (-Z) up. It draws into a square
//   texture of 1.5 times the pixels a side that the map image fills on screen, at most
//   textureSize: enough to keep thin lines whole, and on a software renderer every pixel the
//   screen cannot show costs as much as one it shows. It draws every second frame (30 Hz).
//   While the canvas on the component's object is switched off (the driving controls hidden)
//   the camera is too.
// - Markers: the car's at the middle, pointing its way; the goal's over the first active
//   object tagged goalTag, held at the map's edge when the goal is off the map.
// - The panel: the shown state is 1 (in view) or 0 (out of view), read through loadState and
//   written through saveState (without them it lives in the component). Each time the
//   component is switched on the panel jumps to the stored state's point; the button toggles
//   the state and the panel slides there in slideSeconds. Any other stored number changes
//   nothing.
#pragma once

#include <functional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

class Camera;
class GameObject;
class RectTransform;
class Transform;
class UiImage;

class MiniMapController : public Behaviour {
 public:
  // --- Show and hide -----------------------------------------------------------------
  Ref<GameObject> minMapMovementButton;  // its image shows the state
  SpritePtr inSprite;
  SpritePtr outSprite;
  Ref<GameObject> miniMap;  // the panel that slides
  Ref<Transform> inTransform;
  Ref<Transform> outTransform;
  std::function<int()> loadState;
  std::function<void(int)> saveState;
  float slideSeconds = 0.5f;

  void OnMiniMapMoveButtonClick();
  void DisplayMap();

  // --- The map -----------------------------------------------------------------------
  Ref<Transform> target;
  Ref<Camera> mapCamera;
  Ref<UiImage> mapImage;
  Ref<RectTransform> vehicleMarker;
  Ref<RectTransform> goalMarker;
  std::string goalTag;
  float height = 80.0f;
  float viewRadius = 16.0f;
  bool rotateWithTarget = true;
  int textureSize = 512;

  const TexturePtr& mapTexture() const { return texture_; }
  // Where a world point falls on the map, -1..1 each way from the middle (x right, y up).
  glm::vec2 MapPoint(const glm::vec3& world) const;

  void OnEnable() override;
  void LateUpdate() override;

 private:
  int State() const;
  void SetState(int state);
  // 1 or 0: places (or slides) the panel and sets the button's face; other values: nothing.
  void ShowState(int state, bool slide);
  void SetUpMap();
  void Follow();
  void PlaceGoal();
  // Pixels a side of the map texture: 1.5 times the image's on screen (drawable pixels),
  // 16..textureSize.
  int PictureSize() const;

  int localState_ = 1;
  TexturePtr texture_;
  SpritePtr sprite_;
  Ref<GameObject> goal_;
};

}  // namespace engine
