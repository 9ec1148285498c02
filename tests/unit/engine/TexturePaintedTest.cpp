/*
 * Checks textures that hold a painter, a function that can make their picture on demand. One group
 * of tests shows that painting waits for the first read and then happens once; the other shows
 * when finished pixels may be released and how a later read brings them back. Each test passes its
 * own counter to the painter, so the count tells whether a call really painted or answered from
 * what the texture already held.
 */
#include <gtest/gtest.h>

#include "CheckFailure.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

// A 2x1 picture, its first pixel red; counts how often it was painted.
std::function<Image()> MakePainter(int& paints, int width = 2) {
  // The counter is captured by reference and must outlive every texture that may still paint; the
  // width is copied because the parameter is gone once this function returns.
  return [&paints, width] {
    ++paints;
    // Pixels that are not set stay fully clear, so a picture two wide is not opaque, which the
    // opaque() checks rely on.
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
    // A fresh counter and texture for each entry make its read the very first one; reusing them
    // would let an earlier read do the painting.
    int paints = 0;
    TexturePtr t = Texture::Painted(2, 1, "red", MakePainter(paints));
    // The announced size answers these without painting.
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
  // The texture is announced 4 wide but its painter makes 2. Creating it paints nothing, so the
  // mismatch comes to light at the first read.
  TexturePtr t = Texture::Painted(4, 1, "short", MakePainter(paints, 2));
  EXPECT_NE(CheckFailureOf([&] { (void)t->image(); }).find("the size it was announced with"), std::string::npos);
}

// After an upload the renderer offers the pixels back; only a painter's own, unedited picture
// can go, and a later read paints it again.
TEST(TexturePaintedTest, ReleasedPixelsArePaintedAgainWhenRead) {
  int paints = 0;
  // The painter runs once here to supply the picture, hence the count of 1, and a second one is
  // handed over for repainting.
  TexturePtr t = Texture::FromImage(MakePainter(paints)(), "red", MakePainter(paints));
  ASSERT_EQ(paints, 1);
  // Ask this while the pixels are still there: the same question after the release is then
  // answered without painting.
  EXPECT_FALSE(t->opaque());
  const uint32_t version = t->version();
  ASSERT_TRUE(t->ReleasePixels());
  EXPECT_TRUE(t->pixelsReleased());
  EXPECT_FALSE(t->ReleasePixels()) << "nothing left to release";
  EXPECT_EQ(t->width(), 2);
  EXPECT_FALSE(t->opaque()) << "kept from before the release";
  EXPECT_EQ(paints, 1) << "asking whether it is opaque paints nothing";
  EXPECT_EQ(t->version(), version) << "the GPU's copy is still current";
  EXPECT_EQ(t->image().pixels()[0], 255);
  // Byte 4 is the red of the second pixel, at four bytes a pixel. Of the two reads only the first
  // paints, taking the count from 1 to 2.
  EXPECT_EQ(t->image().pixels()[4], 0);
  EXPECT_EQ(paints, 2);
  EXPECT_FALSE(t->pixelsReleased());
  EXPECT_TRUE(t->ReleasePixels()) << "painted again, it can go again";
}

TEST(TexturePaintedTest, PixelsWithNoPainterEditedOrKeptStay) {
  int paints = 0;
  const std::pair<const char*, std::function<TexturePtr()>> cases[] = {
      {"no painter", [&] { return Texture::FromImage(MakePainter(paints)(), "plain"); }},
      {"edited",
       [&] {
         TexturePtr t = Texture::Painted(2, 1, "edited", MakePainter(paints));
         // The painter cannot reproduce this green pixel, so releasing the picture would lose the
         // edit.
         t->EditImage().SetPixel(1, 0, {0, 1, 0, 1});
         return t;
       }},
      {"kept",
       [&] {
         TexturePtr t = Texture::FromImage(MakePainter(paints)(), "kept", MakePainter(paints));
         t->keepPixels = true;
         return t;
       }},
      {"still to be painted", [&] { return Texture::Painted(2, 1, "lazy", MakePainter(paints)); }},
      {"render target", [] { return Texture::CreateRenderTarget(2, 1); }},
  };
  for (const auto& [name, make] : cases) {
    SCOPED_TRACE(name);
    TexturePtr t = make();
    EXPECT_FALSE(t->ReleasePixels());
    EXPECT_FALSE(t->pixelsReleased());
  }
}

TEST(TexturePaintedTest, SetPaintedReplacesThePixelsAndCountsAsANewVersion) {
  int paints = 0;
  TexturePtr t = Texture::FromImage(Image(2, 1), "placeholder");
  const uint32_t version = t->version();
  EXPECT_FALSE(t->ReleasePixels()) << "a blank placeholder has no painter";
  t->SetPainted(MakePainter(paints)(), MakePainter(paints));
  EXPECT_NE(t->version(), version) << "the renderer uploads it anew";
  EXPECT_EQ(t->image().pixels()[0], 255);
  EXPECT_TRUE(t->ReleasePixels());
  // The size still binds after the release just above: a picture 3 wide is refused by a texture 2
  // wide.
  EXPECT_NE(CheckFailureOf([&] { t->SetPainted(Image(3, 1), {}); }).find("the size it was announced with"),
            std::string::npos);
}
