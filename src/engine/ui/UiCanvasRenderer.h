#pragma once
// UiCanvasRenderer: turns a canvas's showing tree into draw commands for the renderer.
//
// - Walks the tree in drawing order (UiTree.h) and emits each enabled image as a rectangle and
//   each text as a text run, in window pixels (origin top-left, y down), at the canvas's scale:
//   sizes, corner radii, outlines, shadows and font sizes are canvas units times the scale.
// - Colours are the graphic's colour times its control's tint; a fully transparent image with
//   no visible outline emits nothing (an invisible hit area costs no drawing).
// - A rectangle turned about z is drawn turned about its pivot; texts are drawn upright.
#include <glm/mat4x4.hpp>

#include "engine/render/UiDrawList.h"

namespace engine {

class Canvas;
class RectTransform;

// Appends the commands of `canvas` (a root canvas, whose parent has `parentWorld` as its
// local-to-world matrix) to `list`.
void EmitCanvas(Canvas& canvas, const glm::mat4& parentWorld, float screenHeight, UiDrawList& list);

// Where a rectangle lands in window pixels, unturned, with the turn to apply about its pivot.
struct WindowBox {
  UiRect rect;
  glm::vec2 pivot{0.5f};  // 0..1 inside rect, from the top-left
  float rotation = 0.0f;  // degrees, clockwise on screen
  float scale = 1.0f;     // canvas units to window pixels (the smaller of x and y)
  float scaleY = 1.0f;
};
WindowBox WindowBoxOf(const RectTransform& rt, float screenHeight);
// The same with the rectangle's local-to-world matrix known.
WindowBox WindowBoxOf(const RectTransform& rt, const glm::mat4& world, float screenHeight);

}  // namespace engine
