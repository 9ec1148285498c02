// The screens' pictures in a window: the splash's painted before the first frame, the hidden
// screens' behind it, each as it would have been painted at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "content/screens/LevelArt.h"
#include "content/ui/Art.h"
#include "content/ui/DeferredPaint.h"
#include "content/ui/Icons.h"
#include "content/ui/Palette.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "NoDrawingRenderer.h"

namespace {

using content::LevelArt;
using content::ui::Art;
using content::ui::DeferredPaint;

using Pixels = std::vector<uint8_t>;
bool Blank(const engine::SpritePtr& s) {
  const Pixels& p = s->texture->image().pixels();
  return std::all_of(p.begin(), p.end(), [](uint8_t v) { return v == 0; });
}

class DeferredPaintTest : public ::testing::Test {
 protected:
  Pixels lockedTile, roundFace, gradient;

  void SetUp() override {
    // As painted at once (headless), to compare with.
    engine::Engine::Reset();
    lockedTile = LevelArt::Get().LevelLocked()->texture->image().pixels();
    roundFace = RoundFace()->texture->image().pixels();
    gradient = Gradient()->texture->image().pixels();
    EXPECT_EQ(DeferredPaint::Waiting(), 0u) << "headless, nothing waits";

    engine::Engine::Reset();
    engine::Engine::Get().InstallService<engine::Renderer>(std::make_unique<NoDrawingRenderer>());
    engine::Engine::Get().scenes().Register(0, "menus", [](engine::Scene&) {});
    engine::Engine::Get().scenes().LoadScene(0);
  }
  void TearDown() override { engine::Engine::Reset(); }

  static engine::SpritePtr RoundFace() {
    return LevelArt::Get().RoundFace(content::ui::icons::Lock, content::ui::palette::Primary.face,
                                     content::ui::palette::Primary.lip, true);
  }
  static engine::SpritePtr Gradient() { return Art::Get().Gradient({0.1f, 0.2f, 0.9f, 1}, {0.5f, 0.7f, 1.0f, 1}); }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Engine::Get().Frame(1 / 60.0f);
  }
};

}  // namespace

TEST_F(DeferredPaintTest, HiddenScreensPicturesWaitForTheFirstFrameAndComeOutAsIfPaintedAtOnce) {
  // The tile stamps the lock glyph; another screen asks for the glyph itself after the tile,
  // so the glyph waits behind the tile that copies it.
  const engine::SpritePtr tile = LevelArt::Get().LevelLocked();
  const engine::SpritePtr face = RoundFace();
  const engine::SpritePtr glyph = Art::Get().IconPainted(content::ui::icons::Lock);
  ASSERT_EQ(tile->texture->width(), 128);
  ASSERT_EQ(tile->texture->height(), 128);
  EXPECT_TRUE(Blank(tile));
  EXPECT_TRUE(Blank(face));
  EXPECT_EQ(DeferredPaint::Waiting(), 3u);

  Frames(1);
  EXPECT_TRUE(Blank(tile)) << "the first frame is not shared with the painting";
  Frames(DeferredPaint::kLastFrame);
  EXPECT_EQ(DeferredPaint::Waiting(), 0u);
  EXPECT_EQ(tile->texture->image().pixels(), lockedTile);
  EXPECT_EQ(face->texture->image().pixels(), roundFace);

  // Start-up is over: new pictures are painted at once.
  EXPECT_FALSE(Blank(LevelArt::Get().Ring()));
}

TEST_F(DeferredPaintTest, PicturesFirstAskedForAfterStartUpArePaintedAtOnce) {
  Frames(2);
  EXPECT_FALSE(Blank(LevelArt::Get().Spinner(false)));
  EXPECT_EQ(DeferredPaint::Waiting(), 0u);
}

TEST_F(DeferredPaintTest, TheSplashPaintsItsPicturesAtOnceAlsoOnesAnotherScreenAskedForFirst) {
  const engine::SpritePtr first = Gradient();  // the main menu, built before the splash
  EXPECT_TRUE(Blank(first));
  {
    DeferredPaint::Immediately splash;
    EXPECT_EQ(Gradient(), first) << "one picture, shared";
    EXPECT_FALSE(Blank(Art::Get().Glow()));
  }
  EXPECT_EQ(first->texture->image().pixels(), gradient);
  EXPECT_TRUE(Blank(RoundFace())) << "after the splash, hidden screens wait again";
}

TEST(DeferredPaintHeadlessTest, PicturesArePaintedOnlyWhenTheirPixelsAreRead) {
  engine::Engine::Reset();
  const engine::SpritePtr tile = LevelArt::Get().LevelLocked();
  EXPECT_EQ(tile->texture->width(), 128) << "the size is known before any painting";
  EXPECT_FALSE(tile->texture->painted()) << "nothing draws headless";
  EXPECT_EQ(DeferredPaint::Waiting(), 0u) << "and nothing waits for a frame";
  // The tile stamps the lock glyph, itself painted when the tile reads it.
  EXPECT_FALSE(Blank(tile));
  EXPECT_TRUE(tile->texture->painted());
  EXPECT_TRUE(Art::Get().IconPainted(content::ui::icons::Lock)->texture->painted());
  engine::Engine::Reset();
}
