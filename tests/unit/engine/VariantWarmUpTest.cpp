// Which batches a loading scene draws out of sight so that their shader variants are compiled
// before its first frame: one per draw state not met before, a few a frame.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/render/VariantWarmUp.h"

using namespace engine;

namespace {

DrawBatch Batch(Material& m, uint8_t lights = 0, bool receiveShadows = true) {
  return DrawBatch{nullptr, &m, 0, 1, receiveShadows, lights};
}

TEST(VariantWarmUpTest, DrawStatesThatCompileTheSameVariantShareAKeyAndOthersDoNot) {
  auto lit = Material::Lit({1, 1, 1, 1});
  auto litAgain = Material::Lit({0.2f, 0.4f, 0.6f, 1});  // another colour: a uniform, not a variant
  auto unlit = Material::Unlit({1, 1, 1, 1});
  auto textured = Material::Lit({1, 1, 1, 1});
  textured->texture = Texture::FromImage(Image(2, 2));
  auto clamped = Material::Lit({1, 1, 1, 1});
  clamped->texture = Texture::FromImage(Image(2, 2));
  clamped->texture->wrap = TextureWrap::Clamp;
  auto glass = Material::Lit({1, 1, 1, 1});
  glass->reflection = 0.5f;
  auto matt = Material::Lit({1, 1, 1, 1});
  matt->specular = 0.0f;
  auto twoSided = Material::Lit({1, 1, 1, 1});
  twoSided->doubleSided = true;

  const auto key = [](Material& m, uint8_t lights = 0, bool transparent = false, bool shadowsOn = true,
                      bool unlitCamera = false, WarmTargetKind target = WarmTargetKind::Window) {
    return DrawStateKey(Batch(m, lights), transparent, shadowsOn, unlitCamera, target);
  };
  EXPECT_EQ(key(*lit), key(*litAgain));
  EXPECT_EQ(key(*lit, 0b101), key(*lit, 0b011)) << "the number of light slots counts, not which lights";
  EXPECT_EQ(key(*lit, 0b111), key(*lit, 0b1111)) << "three lights take the variant of four slots";
  EXPECT_EQ(key(*lit, 0b11111), key(*lit, 0xff)) << "five to eight lights take the variant of eight";
  EXPECT_EQ(key(*matt), key(*lit)) << "the highlight is a uniform in every lit variant";
  EXPECT_EQ(key(*unlit, 0b11, false, true), key(*unlit, 0, false, false)) << "unlit: no lights, no shadows";
  EXPECT_EQ(key(*lit, 0, false, true, true), key(*unlit)) << "an unlit camera draws lit materials unlit";
  EXPECT_EQ(key(*glass, 1, false, true, true), key(*matt, 0, false, false, true));

  const uint32_t distinct[] = {
      key(*lit),
      key(*lit, 0b1),
      key(*lit, 0b11),
      key(*lit, 0b111),
      key(*lit, 0b11111),
      key(*lit, 0, false, false),  // no shadow map this frame
      key(*lit, 0, true),          // in the transparent pass
      key(*lit, 0, false, true, false, WarmTargetKind::SceneTexture),
      key(*lit, 0, false, true, false, WarmTargetKind::RenderTexture),
      key(*unlit),
      key(*textured),
      key(*clamped),
      key(*glass),
      key(*twoSided),
  };
  EXPECT_EQ(std::set<uint32_t>(std::begin(distinct), std::end(distinct)).size(), std::size(distinct));
}

TEST(VariantWarmUpTest, EachPickTakesOneBatchOfEveryNewDrawStateUpToTheBudgetAndCountsTheRest) {
  auto a = Material::Lit({1, 1, 1, 1});
  auto b = Material::Lit({1, 0, 0, 1});  // the same state as a
  auto c = Material::Unlit({1, 1, 1, 1});
  auto d = Material::Transparent({1, 1, 1, 0.5f});
  RenderView view;
  view.opaque = {Batch(*a), Batch(*b), Batch(*c), Batch(*a, 0b1)};
  view.transparent = {Batch(*d), Batch(*d)};
  // Four states: a (and b), c, a with a light, d.
  std::set<uint32_t> warmed;
  struct Step {
    int budget;
    int picked, left;
    size_t opaque, transparent;
  };
  const Step steps[] = {
      {2, 2, 2, 2, 0},  // a and c; a-with-a-light and d wait
      {1, 1, 1, 1, 0},  // a with a light
      {5, 1, 0, 0, 1},  // d, once for its two batches
      {5, 0, 0, 0, 0},  // nothing new: nothing to draw
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.budget);
    const WarmPick pick = PickUnwarmed(view, true, WarmTargetKind::Window, warmed, s.budget);
    EXPECT_EQ(pick.picked, s.picked);
    EXPECT_EQ(pick.left, s.left);
    EXPECT_EQ(pick.opaque.size(), s.opaque);
    EXPECT_EQ(pick.transparent.size(), s.transparent);
  }
  EXPECT_EQ(warmed.size(), 4u);
  // Another target has its own variants: all four again.
  EXPECT_EQ(PickUnwarmed(view, true, WarmTargetKind::RenderTexture, warmed, 10).picked, 4);
}

// A slice draws states for as long as one more like the last fits in its share of the frame: a
// cold compile ends the slice after one, cached variants fill it.
TEST(VariantWarmUpTest, ASliceDrawsAnotherStateOnlyWhileOneMoreLikeTheLastFits) {
  struct Case {
    const char* name;
    int drawn;
    double elapsedMs, lastDrawMs;
    bool another;
  };
  const Case cases[] = {
      {"the first draw of a slice, whatever the time", 0, 50.0, 0.0, true},
      {"after a cold compile", 1, 120.0, 119.0, false},
      {"after a compile just inside the slice", 1, 15.0, 14.0, false},
      {"cached variants, room for one more", 3, 12.0, 4.0, true},
      {"cached variants, the next would overrun", 4, 17.0, 4.0, false},
      {"exactly filling the slice", 2, kWarmSliceMilliseconds - 5.0, 5.0, true},
  };
  for (const Case& c : cases) EXPECT_EQ(WarmAnother(c.drawn, c.elapsedMs, c.lastDrawMs), c.another) << c.name;
}

}  // namespace
