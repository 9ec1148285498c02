#pragma once
// Canvas: the root of a tree of UI objects, drawn over every camera's picture.
//
// - A screen-space overlay canvas covers the window. Its rectangle is the window measured in
//   canvas units: referenceResolution scaled to the window by
//     scale = exp(lerp(log(w / refW), log(h / refH), matchWidthOrHeight))
//   (0 follows the width, 1 the height, 0.5 halfway), so a 1920 x 1080 reference in a 1280 x 720
//   window has scale 2/3 and the canvas stays 1920 x 1080 units.
// - The canvas object itself sits at the window's centre with that scale, so world space under
//   it is window pixels, origin bottom-left, y up. It places itself whatever its parent.
// - Switching the component off (SetEnabled(false)) hides the whole tree and takes it out of
//   pointer dispatch; the objects stay active.
// - Canvases draw in ascending sortingOrder, equal orders in creation order; within a canvas,
//   depth first, a parent before its children and later siblings over earlier ones.
// - A canvas under another canvas is part of the outer tree: switching it off hides its part.
#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay };

class Canvas : public Behaviour {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  // Kept for the game's own reference; an overlay draws over every camera whatever it names.
  Ref<Camera> worldCamera;
  int sortingOrder = 0;
  glm::vec2 referenceResolution{1920.0f, 1080.0f};
  float matchWidthOrHeight = 0.5f;

  static float ScaleFor(glm::vec2 screen, glm::vec2 reference, float match);

  // For the current window (UiSystem::screenSize).
  float scaleFactor() const;
  // The canvas's rectangle in canvas units.
  glm::vec2 canvasSize() const;
  // Not under another canvas.
  bool isRootCanvas() const;
  // The canvas object's rectangle (added on first use if the object has none).
  RectTransform& rectTransform();

  // Places a root canvas's object for the current window. The UI does this each frame and
  // whenever it reads the tree; content may call it after building.
  void Refresh();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool registered_ = false;
};

}  // namespace engine
