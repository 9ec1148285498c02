#pragma once
// UiCoverage: whether the UI of a frame hides the whole window, so that the 3D view under it
// (and the UI drawn before the covering shape) need not be drawn at all. A loading screen or a
// splash over a 3D scene then costs a frame of UI instead of a frame of 3D on a software renderer.
//
// A command covers the window only when every pixel it touches is certainly opaque: a plain or
// textured rectangle reaching past every edge, unrotated, unclipped (or clipped to no less than
// the window), with square corners, no fill cut, no translucent outline, a colour of full alpha
// and, when it shows a sprite, a texture whose every pixel is opaque. Anything translucent, not
// full-screen or of unknown opacity (icons, camera pictures) never covers.
#include <cstddef>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/UiDrawList.h"

namespace engine {

bool CoversWindow(const UiDrawCommand& command, glm::vec2 windowSize);

struct UiCover {
  bool covered = false;
  size_t list = 0;     // index into the lists given, in drawing order
  size_t command = 0;  // the topmost covering command of that list
};

// The topmost covering command of lists given in drawing order (lowest sortingOrder first).
UiCover FindWindowCover(const std::vector<const UiDrawList*>& lists, glm::vec2 windowSize);

}  // namespace engine
