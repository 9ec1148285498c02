/*
 * Checks HalfSize on small images built from lists of red values, which show plainly which source
 * pixels went into each result. RedImage packs a list into an RGBA image, Red reads the result
 * back, and the tests compare it with means worked out by hand. One test takes single halvings,
 * the other repeats them down to one pixel.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/ImageHalfSize.h"

using engine::HalfSize;
using engine::Image;

namespace {

// An image whose red channel holds the given values row by row (green, blue, alpha fixed).
Image RedImage(int w, int h, const std::vector<int>& red) {
  Image image(w, h);
  for (int i = 0; i < w * h; ++i) {
    uint8_t* p = image.pixels().data() + i * 4;
    p[0] = uint8_t(red[i]);
    p[1] = 10;
    p[2] = 200;
    p[3] = 255;
  }
  return image;
}

std::vector<int> Red(const Image& image) {
  std::vector<int> red;
  for (int i = 0; i < image.width() * image.height(); ++i) red.push_back(image.pixels()[i * 4]);
  return red;
}

TEST(ImageHalfSize, EachPixelIsTheRoundedMeanOfTheBlockItCovers) {
  struct Case {
    const char* what;
    int w, h;
    std::vector<int> red;
    int halfW, halfH;
    std::vector<int> halfRed;
  };
  // In the first case the left block holds 0, 4, 8 and 12, a mean of 6, and the right one 100,
  // 200, 100 and 201, a mean of 150.25 that rounds to 150.
  const Case cases[] = {
      {"4x2 into two blocks", 4, 2, {0, 4, 100, 200, 8, 12, 100, 201}, 2, 1, {6, 150}},
      {"a mean of 1.75 rounds to 2", 2, 2, {1, 2, 2, 2}, 1, 1, {2}},
      {"a mean of 1.25 rounds to 1", 2, 2, {1, 1, 1, 2}, 1, 1, {1}},
      {"one column halves only its height", 1, 4, {0, 10, 20, 40}, 1, 2, {5, 30}},
      {"one row halves only its width", 4, 1, {255, 255, 0, 1}, 2, 1, {255, 1}},
      {"an odd width drops its last column, as GL sizes the level", 3, 2, {10, 20, 250, 30, 40, 250}, 1, 1, {25}},
      {"a single pixel stays itself", 1, 1, {77}, 1, 1, {77}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Image half = HalfSize(RedImage(c.w, c.h, c.red));
    ASSERT_EQ(half.width(), c.halfW);
    ASSERT_EQ(half.height(), c.halfH);
    EXPECT_EQ(Red(half), c.halfRed);
    for (int i = 0; i < half.width() * half.height(); ++i) {  // the other channels average alike
      EXPECT_EQ(half.pixels()[i * 4 + 1], 10);
      EXPECT_EQ(half.pixels()[i * 4 + 3], 255);
    }
  }
}

TEST(ImageHalfSize, AChainFromAPowerOfTwoEndsAtOnePixelHoldingTheWholeMean) {
  std::vector<int> red(16 * 8);
  // Columns alternate 100 and 200, so the first halving already gives 150 everywhere and later
  // ones keep it.
  for (int i = 0; i < 16 * 8; ++i) red[i] = (i % 2) ? 200 : 100;
  Image level = RedImage(16, 8, red);
  int steps = 0;
  while (level.width() > 1 || level.height() > 1) {
    level = HalfSize(level);
    ++steps;
  }
  // The sizes go 16x8, 8x4, 4x2, 2x1, 1x1; the last step halves only the width.
  EXPECT_EQ(steps, 4);
  EXPECT_EQ(Red(level), std::vector<int>{150});
}

}  // namespace
