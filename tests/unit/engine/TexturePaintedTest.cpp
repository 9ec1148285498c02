#include <gtest/gtest.h>

#include "CheckFailure.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

// A 2x1 picture, its first pixel red; counts how often it was painted.
std::function<Image()> MakePainter(int& paints, int width = 2) {
  return [&paints, width] {
    ++paints;
    Image image(width, 1);
    image.SetPixel(0, 0, {1, 0, 0, 1});
    return image;
  };
}

}  // namespace

TEST(TexturePaintedTest, EachWayOfReadingThePixelsPaintsOnceFirst) {
  using Read = void (*)(Texture&);
  const std::pair<const char*, Read> reads[] = {
      {"image", [](Texture& t) { EXPECT_EQ(t.image().pixels()[0], 255); }},
      {"EditImage",
       [](Texture& t) { EXPECT_EQ(t.EditImage().pixels()[0], 255) << "an edit starts from the painting"; }},
      {"opaque", [](Texture& t) { EXPECT_FALSE(t.opaque()) << "the second pixel is clear"; }},
  };
  for (const auto& [name, read] : reads) {
    SCOPED_TRACE(name);
    int paints = 0;
    TexturePtr t = Texture::Painted(2, 1, "red", MakePainter(paints));
    EXPECT_EQ(t->width(), 2);
    EXPECT_EQ(t->height(), 1);
    EXPECT_FALSE(t->painted());
    EXPECT_EQ(paints, 0) << "nothing read yet";
    read(*t);
    read(*t);
    EXPECT_TRUE(t->painted());
    EXPECT_EQ(paints, 1);
  }
}

TEST(TexturePaintedTest, APictureOfAnotherSizeThanAnnouncedIsAMisuse) {
  int paints = 0;
  TexturePtr t = Texture::Painted(4, 1, "short", MakePainter(paints, 2));
  EXPECT_NE(CheckFailureOf([&] { (void)t->image(); }).find("the size it was announced with"), std::string::npos);
}
