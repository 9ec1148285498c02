/*
 * Covers text on its way from bytes to draw commands: UTF-8 decoding, glyphs rasterised into atlas
 * pages, line layout and measuring, and the UI command list with its clips. FontAtlasTest gives
 * each test a new atlas with two fonts loaded from files, and layout and measuring there take
 * their glyphs from it. FontsTest measures without passing an atlas. Horizontal positions are
 * compared with measured word widths, within about a pixel, rather than with stored numbers.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/Fonts.h"
#include "engine/render/IconCodes.h"
#include "engine/render/TextLayout.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/Utf8.h"

#include "EngineTestFixture.h"

using namespace engine;

namespace {

class FontAtlasTest : public ::testing::Test {
 protected:
  // A failed ASSERT here makes GoogleTest skip the test body, so no test runs with a font missing.
  void SetUp() override {
    ASSERT_TRUE(atlas.LoadFontFile(FontId::Regular, Fonts::kRegularPath));
    ASSERT_TRUE(atlas.LoadFontFile(FontId::Icons, Fonts::kIconsPath));
  }
  FontAtlas atlas;
};

TEST_F(FontAtlasTest, GlyphsAreRasterisedOnceAtTheirOwnPixelSize) {
  Glyph a16 = atlas.GetGlyph(FontId::Regular, 16, 'A');
  Glyph a32 = atlas.GetGlyph(FontId::Regular, 32, 'A');
  ASSERT_TRUE(a16.found);
  ASSERT_GE(a16.page, 0);
  EXPECT_NEAR(float(a32.size.y) / float(a16.size.y), 2.0f, 0.2f);
  EXPECT_NEAR(a32.advance / a16.advance, 2.0f, 0.05f);
  uint32_t version = atlas.page(a16.page).version;
  Glyph again = atlas.GetGlyph(FontId::Regular, 16, 'A');
  EXPECT_EQ(again.atlasPos, a16.atlasPos);
  EXPECT_EQ(atlas.page(a16.page).version, version) << "a cached glyph is not drawn again";
  // The bitmap really holds the letter: some fully covered pixels.
  const auto& px = atlas.page(a32.page).pixels;
  int solid = 0;
  // A page is one array of rows kPageSize wide, so row y of the glyph starts at (atlasPos.y + y) *
  // kPageSize + atlasPos.x. Counting only values above 200 leaves out the soft edges.
  for (int y = 0; y < a32.size.y; ++y)
    for (int x = 0; x < a32.size.x; ++x)
      solid += px[size_t(a32.atlasPos.y + y) * FontAtlas::kPageSize + a32.atlasPos.x + x] > 200;
  EXPECT_GT(solid, 20);
  EXPECT_EQ(atlas.GetGlyph(FontId::Regular, 16, ' ').page, -1) << "a space has no pixels";
  EXPECT_EQ(atlas.page(0).pixels[size_t(2) * FontAtlas::kPageSize + 2], 255) << "the white block for plain shapes";
}

TEST_F(FontAtlasTest, EveryNamedIconExistsInTheIconFont) {
  for (uint32_t cp :
       {icons::Music,       icons::Star,        icons::Check,        icons::Times,      icons::PowerOff,
        icons::Cog,         icons::Home,        icons::Road,         icons::Repeat,     icons::Refresh,
        icons::Lock,        icons::VolumeOff,   icons::VolumeUp,     icons::Play,       icons::Pause,
        icons::StepForward, icons::ChevronLeft, icons::ChevronRight, icons::InfoCircle, icons::ArrowLeft,
        icons::ArrowRight,  icons::ArrowUp,     icons::ArrowDown,    icons::ShareAlt,   icons::Trophy,
        icons::SignOut,     icons::Globe,       icons::Lightbulb,    icons::Mobile,     icons::Gamepad,
        icons::Car,         icons::PaintBrush,  icons::Map,          icons::Tachometer, icons::CircleONotch,
        icons::Search})
    EXPECT_TRUE(atlas.GetGlyph(FontId::Icons, 24, cp).found) << std::hex << cp;
  // An icon sized to fit a box stays inside it.
  int px = atlas.PixelSizeToFit(FontId::Icons, icons::Car, 40, 40);
  Glyph g = atlas.GetGlyph(FontId::Icons, px, icons::Car);
  // The fit is to 40 pixels with 2 to spare; the lower bound of 34 rules out a size that fits only
  // by being far too small.
  EXPECT_LE(g.size.x, 42);
  EXPECT_LE(g.size.y, 42);
  EXPECT_GE(std::max(g.size.x, g.size.y), 34);
}

TEST_F(FontAtlasTest, FillingEveryPageStartsTheAtlasAfresh) {
  // The size loop ends at the first restart or at 400, so an atlas that never starts again fails
  // the check below instead of looping on.
  uint32_t generation = atlas.generation();
  // Large glyphs at many sizes overflow the pages.
  for (int size = 120; size < 400 && atlas.generation() == generation; size += 3)
    for (uint32_t c = 'A'; c <= 'Z'; ++c) atlas.GetGlyph(FontId::Regular, size, c);
  EXPECT_NE(atlas.generation(), generation);
  EXPECT_LE(atlas.pageCount(), FontAtlas::kMaxPages);
  EXPECT_GE(atlas.GetGlyph(FontId::Regular, 20, 'Q').page, 0);
}

TEST_F(FontAtlasTest, LinesWrapAtSpacesAndAlign) {
  TextStyle style;
  style.pixelSize = 20;
  style.wrap = true;
  glm::vec2 one = MeasureTextWith(atlas, "parking", FontId::Regular, 20);
  // The box is one and a half words wide: a second word never fits beside the first, so three
  // words take three lines.
  TextLayoutResult r = LayoutText(atlas, "parking parking parking", style, {0, 0}, {one.x * 1.5f, 200});
  EXPECT_EQ(r.lineCount, 3);
  // The widest line is one bare word; the space where it was broken adds nothing.
  EXPECT_NEAR(r.size.x, one.x, 1.0f);
  style.wrap = false;
  EXPECT_EQ(LayoutText(atlas, "parking parking parking", style, {0, 0}, {one.x * 1.5f, 200}).lineCount, 1);
  // The empty line between the two newlines counts as a line too.
  EXPECT_EQ(LayoutText(atlas, "a\nb\n\nc", style, {0, 0}, {100, 100}).lineCount, 4);

  // Centred and right-aligned lines sit where the box says; trailing spaces do not count.
  const float box = 300;
  for (auto [align, expectLeft] : {std::pair{TextAlignH::Left, 0.0f}, std::pair{TextAlignH::Center, (box - one.x) / 2},
                                   std::pair{TextAlignH::Right, box - one.x}}) {
    style.alignH = align;
    TextLayoutResult l = LayoutText(atlas, "parking   ", style, {0, 0}, {box, 50});
    ASSERT_FALSE(l.glyphs.empty());
    // A glyph's position already includes its bitmap offset; taking that off gives the point where
    // the line starts.
    float left = l.glyphs.front().position.x - l.glyphs.front().glyph.offset.x;
    EXPECT_NEAR(left, expectLeft, 1.01f);
  }
  // Vertical middle: the block's centre is the box's centre.
  style.alignH = TextAlignH::Left;
  style.alignV = TextAlignV::Middle;
  // The box runs from y = 100 to 180, so its centre is 140. H rises above the baseline and g drops
  // below it, so their ink spans roughly the whole line; the 3 pixels allow for the difference.
  TextLayoutResult mid = LayoutText(atlas, "Hg", style, {0, 100}, {200, 80});
  float top = 1e9f, bottom = -1e9f;
  for (auto& g : mid.glyphs) {
    top = std::min(top, g.position.y);
    bottom = std::max(bottom, g.position.y + g.glyph.size.y);
  }
  EXPECT_NEAR((top + bottom) * 0.5f, 140.0f, 3.0f);
}

TEST_F(FontAtlasTest, KerningTightensPairs) {
  glm::vec2 pair = MeasureTextWith(atlas, "AV", FontId::Regular, 40);
  float apart = atlas.GetGlyph(FontId::Regular, 40, 'A').advance + atlas.GetGlyph(FontId::Regular, 40, 'V').advance;
  // The advances alone would make the pair as wide as the sum; kerning has to take off more than a
  // pixel.
  EXPECT_LT(pair.x, apart - 1.0f);
  EXPECT_EQ(MeasureTextWith(atlas, "", FontId::Regular, 40).x, 0.0f);
}

class FontsTest : public BareEngineTest {};

TEST_F(FontsTest, MeasureTextUsesTheEngineFontsHeadless) {
  glm::vec2 small = MeasureText(FontId::Bold, 20, "LEVEL 12");
  glm::vec2 big = MeasureText(FontId::Bold, 40, "LEVEL 12");
  EXPECT_GT(small.x, 40.0f);
  EXPECT_NEAR(big.x / small.x, 2.0f, 0.1f);
  EXPECT_NEAR(MeasureText(FontId::Regular, 20, "a\nb").y, 2 * MeasureText(FontId::Regular, 20, "a").y, 0.01f);
}

TEST(Utf8, DecodesMultiByteAndReplacesMalformedBytes) {
  // One code point each of one, two, three and four bytes.
  std::string text = "A\xC3\xA9" + EncodeUtf8(0xF1B9) + EncodeUtf8(0x1F697);
  EXPECT_EQ(DecodeUtf8(text), (std::vector<uint32_t>{'A', 0xE9, 0xF1B9, 0x1F697}));
  EXPECT_EQ(DecodeUtf8("\xC3"), (std::vector<uint32_t>{0xFFFD}));                       // cut short
  EXPECT_EQ(DecodeUtf8("\xFFx"), (std::vector<uint32_t>{0xFFFD, 'x'}));                 // not a lead byte
  // 0xE2 announces three bytes, but 0x28 is no continuation byte. Only the lead is replaced and
  // '(' is read again as itself, so a broken sequence does not swallow the text after it; 0xA1
  // then stands alone and is replaced too.
  EXPECT_EQ(DecodeUtf8("\xE2\x28\xA1"), (std::vector<uint32_t>{0xFFFD, '(', 0xFFFD}));  // bad continuation
}

TEST(UiDrawList, KeepsOrderAndNestsClipsByIntersection) {
  UiDrawList list;
  list.AddPanel({0, 0, 100, 100}, glm::vec4(1));
  list.PushClip({10, 10, 100, 100});
  list.PushClip({50, 0, 100, 30});
  list.AddLabel({0, 0, 10, 10}, "x", 12, glm::vec4(1));
  list.AddLabel({0, 0, 10, 10}, "", 12, glm::vec4(1));  // nothing to draw
  list.PopClip();
  list.AddPanel({0, 0, 1, 1}, glm::vec4(1));
  list.PopClip();
  list.PopClip();  // one too many is harmless
  list.AddPanel({0, 0, 1, 1}, glm::vec4(1));
  ASSERT_EQ(list.commands().size(), 4u);
  EXPECT_FALSE(list.commands()[0].clip);
  ASSERT_TRUE(list.commands()[1].clip);
  // The intersection runs in x from max(10, 50) = 50 to min(110, 150) = 110, width 60, and in y
  // from max(10, 0) = 10 to min(110, 30) = 30, height 20.
  const UiRect& c = *list.commands()[1].clip;
  EXPECT_EQ(c.x, 50);
  EXPECT_EQ(c.y, 10);
  EXPECT_EQ(c.w, 60);
  EXPECT_EQ(c.h, 20);
  EXPECT_TRUE(std::holds_alternative<UiTextDraw>(list.commands()[1].draw));
  // Popping the inner clip brings back the outer one, 100 wide.
  EXPECT_EQ(list.commands()[2].clip->w, 100);
  EXPECT_FALSE(list.commands()[3].clip);
}

}  // namespace
