/*
 * Shrinks a picture to half its size by averaging 2x2 blocks, channel by channel, on the stored
 * 8-bit values.
 */
#include "engine/render/ImageHalfSize.h"

#include <algorithm>

namespace engine {

Image HalfSize(const Image& source) {
  const int w = std::max(1, source.width() / 2);
  const int h = std::max(1, source.height() / 2);
  Image half(w, h);
  // Without pixels to read, the clamps to sw - 1 or sh - 1 below would give -1.
  if (source.empty()) return half;
  const int sw = source.width();
  const int sh = source.height();
  const uint8_t* in = source.pixels().data();
  uint8_t* out = half.pixels().data();
  for (int y = 0; y < h; ++y) {
    const int y0 = std::min(2 * y, sh - 1);
    // A height of 1 reads its row twice. A larger odd height leaves out its last row: 5 rows make
    // 2, from rows 0 to 3.
    const int y1 = std::min(2 * y + 1, sh - 1);
    for (int x = 0; x < w; ++x) {
      const int x0 = std::min(2 * x, sw - 1);
      const int x1 = std::min(2 * x + 1, sw - 1);
      const uint8_t* a = in + (size_t(y0) * sw + x0) * 4;
      const uint8_t* b = in + (size_t(y0) * sw + x1) * 4;
      const uint8_t* c = in + (size_t(y1) * sw + x0) * 4;
      const uint8_t* d = in + (size_t(y1) * sw + x1) * 4;
      // Adding 2 rounds to nearest: a sum of 6 gives 2, not 1.
      for (int k = 0; k < 4; ++k) *out++ = uint8_t((a[k] + b[k] + c[k] + d[k] + 2) / 4);
    }
  }
  return half;
}

}  // namespace engine
