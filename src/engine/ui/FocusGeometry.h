#pragma once
// FocusGeometry: where a menu focus goes next, decided on screen rectangles alone (window
// pixels, origin top-left, y down), so the rule can be checked on a grid of boxes.
//
// - NearestInDirection: among the boxes whose centre lies beyond `from`'s centre in that
//   direction, those that overlap `from` on the other axis (the same row for left and right,
//   the same column for up and down) win over any that do not; among equals the nearest. None:
//   -1 (the focus stays; it never wraps round).
// - ReadingOrder: rows from the top, each row from the left; boxes whose centres fall within
//   the first box of a row's height share that row.
#include <vector>

#include "engine/render/UiDrawList.h"

namespace engine {

enum class FocusDirection { Up, Down, Left, Right };

int NearestInDirection(const UiRect& from, const std::vector<UiRect>& boxes, FocusDirection direction);
std::vector<int> ReadingOrder(const std::vector<UiRect>& boxes);

}  // namespace engine
