/*
 * Picks focus targets from rectangles, answering with indices into the caller's vector and keeping
 * no state. NearestInDirection makes one pass and holds the best candidate so far; ReadingOrder
 * sorts by height, cuts the result into rows and sorts each row by x. Both compare centres, and
 * ties keep the input order.
 */
#include "engine/ui/FocusGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace engine {

namespace {

bool Horizontal(FocusDirection d) { return d == FocusDirection::Left || d == FocusDirection::Right; }

// Overlap of [a0, a1] and [b0, b1], beyond a hair so that boxes merely touching do not count.
bool Overlaps(float a0, float a1, float b0, float b1) { return std::min(a1, b1) - std::max(a0, b0) > 0.5f; }

}  // namespace

int NearestInDirection(const UiRect& from, const std::vector<UiRect>& boxes, FocusDirection direction) {
  const glm::vec2 c = from.center();
  const bool horizontal = Horizontal(direction);
  // Makes positive mean "ahead" for all four directions; y grows downwards, so Down is positive
  // and Up negative.
  const float sign = (direction == FocusDirection::Right || direction == FocusDirection::Down) ? 1.0f : -1.0f;
  int best = -1;
  bool bestOverlaps = false;
  float bestDistance = std::numeric_limits<float>::max();
  for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
    const UiRect& b = boxes[i];
    const glm::vec2 d = b.center() - c;
    const float along = (horizontal ? d.x : d.y) * sign;
    const float across = std::abs(horizontal ? d.y : d.x);
    // Drops boxes behind or level with the start, which includes `from` itself if it is in the
    // list.
    if (along <= 0.5f) continue;
    const bool overlaps = horizontal ? Overlaps(from.y, from.y + from.h, b.y, b.y + b.h)
                                     : Overlaps(from.x, from.x + from.w, b.x, b.x + b.w);
    // Off the row (or column), a box that lies far to the side costs more than one straight on.
    const float distance = overlaps ? along + across * 0.1f : along + across * 2.0f;
    // The first candidate is taken as it is. After that, overlap outranks distance: going right,
    // an overlapping box 300 along and 10 across (301) beats a box off the row 50 along and 40
    // across (130).
    const bool better = best < 0 || overlaps != bestOverlaps ? (best < 0 || overlaps) : distance < bestDistance;
    if (better) {
      best = i;
      bestOverlaps = overlaps;
      bestDistance = distance;
    }
  }
  return best;
}

std::vector<int> ReadingOrder(const std::vector<UiRect>& boxes) {
  std::vector<int> byTop(boxes.size());
  std::iota(byTop.begin(), byTop.end(), 0);
  std::stable_sort(byTop.begin(), byTop.end(), [&](int a, int b) { return boxes[a].center().y < boxes[b].center().y; });
  std::vector<int> out;
  out.reserve(boxes.size());
  size_t rowStart = 0;
  while (rowStart < byTop.size()) {
    const UiRect& first = boxes[byTop[rowStart]];
    // A row has at least its first box, so the outer loop advances even when that box has no
    // height. Later members do not extend the row: with y 100 and height 40, a centre at 139 joins
    // and one at 140 starts the next row.
    size_t rowEnd = rowStart + 1;
    while (rowEnd < byTop.size() && boxes[byTop[rowEnd]].center().y < first.y + first.h) ++rowEnd;
    std::vector<int> row(byTop.begin() + static_cast<std::ptrdiff_t>(rowStart),
                         byTop.begin() + static_cast<std::ptrdiff_t>(rowEnd));
    std::stable_sort(row.begin(), row.end(), [&](int a, int b) { return boxes[a].center().x < boxes[b].center().x; });
    out.insert(out.end(), row.begin(), row.end());
    rowStart = rowEnd;
  }
  return out;
}

}  // namespace engine
