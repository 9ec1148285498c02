/*
 * Builds small canvases in a test scene and checks the draw lists that UiSystem makes from them:
 * order, window-pixel boxes, what is left out, and how fill, tint and rotation carry over. A test
 * composes objects with the factory calls, takes a snapshot through Lists(), then reads commands
 * by index. A snapshot does not follow later changes, so a test that alters the scene asks for the
 * lists again. Anchors and offsets are written with y up, while the expected boxes have y down.
 */
#include <variant>

#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCanvasRenderer.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiInput.h"

using namespace engine;

namespace {

class UiDrawTest : public UiTest {
 protected:
  std::vector<UiDrawList> Lists() { return Engine::Get().Service<UiSystem>().BuildDrawLists(); }
  // Returns a reference into the list, so the list must outlive it. A wrong index or a command of
  // the other kind throws, which fails the test.
  static const UiRectDraw& RectCmd(const UiDrawList& l, size_t i) {
    return std::get<UiRectDraw>(l.commands().at(i).draw);
  }
  static const UiTextDraw& TextCmd(const UiDrawList& l, size_t i) {
    return std::get<UiTextDraw>(l.commands().at(i).draw);
  }
  static void ExpectRect(const UiRect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-2f);
    EXPECT_NEAR(r.y, y, 1e-2f);
    EXPECT_NEAR(r.w, w, 1e-2f);
    EXPECT_NEAR(r.h, h, 1e-2f);
  }
};

TEST_F(UiDrawTest, ACanvasDrawsParentsBeforeChildrenAndSiblingsInOrderInWindowPixels) {
  GameObject* canvas = CreateCanvas("canvas");
  UiImage* card =
      CreateImage("card", &canvas->transform(), RectAt({0, 1}, {100, -50}, {600, 400}), glm::vec4(1, 1, 1, 1));
  card->cornerRadius = 24;
  card->shadow = UiShadow{};
  CreateText("title", &card->transform(), RectAt({0.5f, 1}, {0, -20}, {500, 60}), "SETTINGS", 40,
             glm::vec4(0, 0, 0, 1));
  CreateImage("footer", &canvas->transform(), RectFill(), glm::vec4(0, 0, 1, 0.5f));

  SetWindow({1280, 720});
  // 1280/1920 and 720/1080 are both 2/3, so one factor serves both axes.
  const float s = 2.0f / 3.0f;
  auto lists = Lists();
  ASSERT_EQ(lists.size(), 1u);
  ASSERT_EQ(lists[0].commands().size(), 3u);
  const UiRectDraw& c = RectCmd(lists[0], 0);
  // The offset of -50 below the top edge turns into +50 in y-down pixels, giving about (66.7,
  // 33.3) and 400 x 266.7.
  ExpectRect(c.rect, 100 * s, 50 * s, 600 * s, 400 * s);
  EXPECT_NEAR(c.cornerRadius, 24 * s, 1e-4f);
  ASSERT_TRUE(c.shadow.has_value());
  EXPECT_NEAR(c.shadow->blur, UiShadow{}.blur * s, 1e-4f);
  const UiTextDraw& t = TextCmd(lists[0], 1);
  EXPECT_EQ(t.text, "SETTINGS");
  EXPECT_NEAR(t.size, 40 * s, 1e-4f);
  // The title hangs from the middle of the card's top edge. The card spans 100 to 700, so its
  // middle is 400 and a 500-wide box starts at 150, which is 100 + 50.
  ExpectRect(t.rect, (100 + 50) * s, (50 + 20) * s, 500 * s, 60 * s);
  ExpectRect(RectCmd(lists[0], 2).rect, 0, 0, 1280, 720);
}

TEST_F(UiDrawTest, OnlyWhatShowsIsDrawn) {
  GameObject* canvas = CreateCanvas("canvas");
  UiImage* a = CreateImage("a", &canvas->transform(), RectCentered({10, 10}));
  UiImage* hiddenObject = CreateImage("b", &canvas->transform(), RectCentered({10, 10}));
  UiImage* switchedOff = CreateImage("c", &canvas->transform(), RectCentered({10, 10}));
  UiImage* clear = CreateImage("d", &canvas->transform(), RectCentered({10, 10}), glm::vec4(1, 1, 1, 0));
  GameObject* nested = CreateCanvas("nested", &canvas->transform());
  CreateImage("e", &nested->transform(), RectCentered({10, 10}));
  hiddenObject->gameObject()->SetActive(false);
  switchedOff->SetEnabled(false);
  a->color = glm::vec4(1, 0, 0, 1);
  (void)clear;

  auto lists = Lists();
  ASSERT_EQ(lists.size(), 1u) << "a canvas under a canvas draws within it";
  // What remains is "a" and the nested canvas's "e"; inactive, disabled and fully transparent
  // images add no command.
  ASSERT_EQ(lists[0].commands().size(), 2u);
  EXPECT_EQ(RectCmd(lists[0], 0).color, glm::vec4(1, 0, 0, 1));

  nested->GetComponent<Canvas>()->SetEnabled(false);
  EXPECT_EQ(Lists()[0].commands().size(), 1u);
  canvas->GetComponent<Canvas>()->SetEnabled(false);
  // With the root canvas off there is no list at all, rather than an empty one.
  EXPECT_TRUE(Lists().empty());
}

TEST_F(UiDrawTest, CanvasesComeInSortingOrderAsSeparateLists) {
  // Created in the opposite order to their sorting orders, so creation order alone would fail the
  // checks.
  GameObject* hud = CreateCanvas("hud", nullptr, 10);
  GameObject* menu = CreateCanvas("menu", nullptr, -1);
  CreateImage("h", &hud->transform(), RectCentered({10, 10}));
  CreateImage("m", &menu->transform(), RectCentered({10, 10}));
  auto lists = Lists();
  ASSERT_EQ(lists.size(), 2u);
  EXPECT_EQ(lists[0].sortingOrder, -1);
  EXPECT_EQ(lists[1].sortingOrder, 10);
}

TEST_F(UiDrawTest, FillsTintsAndTurnsReachTheDrawList) {
  GameObject* canvas = CreateCanvas("canvas");
  UiImage* ring = CreateImage("ring", &canvas->transform(), RectCentered({200, 200}));
  ring->type = ImageType::Filled;
  ring->fillMethod = FillMethod::Radial360;
  ring->fillOrigin = UiFillOrigin::RadialTop;
  ring->SetFillAmount(0.3f);
  ring->transform().SetLocalEulerAngles({0, 0, 90});  // a quarter turn anticlockwise
  Button* b = CreateButton("b", &canvas->transform(), RectAt({0, 0}, {0, 0}, {100, 100}), glm::vec4(1));
  b->colors.pressedColor = glm::vec4(0.5f, 0.5f, 0.5f, 1);
  // The button fills the bottom-left 100 x 100, so in y-down pixels its centre is (50, 1080 - 50).
  // The pointer stays down while the lists are built, which keeps the pressed tint.
  Engine::Get().Service<UiInput>().PointerDown(0, {50, 1030});

  auto lists = Lists();
  ASSERT_EQ(lists[0].commands().size(), 2u);
  const UiRectDraw& r = RectCmd(lists[0], 0);
  EXPECT_EQ(r.fill.method, UiFillMethod::Radial360);
  EXPECT_EQ(r.fill.origin, UiFillOrigin::RadialTop);
  EXPECT_FLOAT_EQ(r.fill.amount, 0.3f);
  EXPECT_NEAR(r.rotation, -90.0f, 1e-3f) << "anticlockwise in y-up space is anticlockwise on screen";
  // Centred in 1920 x 1080: (1920 - 200) / 2 = 860 and (1080 - 200) / 2 = 440.
  ExpectRect(r.rect, 860, 440, 200, 200);
  EXPECT_EQ(RectCmd(lists[0], 1).color, glm::vec4(0.5f, 0.5f, 0.5f, 1)) << "a pressed button darkens";

  ring->SetFillAmount(0.0f);
  EXPECT_EQ(Lists()[0].commands().size(), 1u) << "an empty fill draws nothing";
}

}  // namespace
