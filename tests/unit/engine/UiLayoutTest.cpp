#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiTweens.h"

using namespace engine;

namespace {

void ExpectNear2(glm::vec2 actual, glm::vec2 expected, float tol = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
}
glm::vec2 XY(glm::vec3 v) { return {v.x, v.y}; }

TEST(CanvasScale, MatchesWidthAndHeightHalfwayInLogSpace) {
  struct Case {
    glm::vec2 window;
    float match;
    float scale;
  };
  const Case cases[] = {
      {{1920, 1080}, 0.5f, 1.0f},       {{3840, 2160}, 0.5f, 2.0f},
      {{1280, 720}, 0.5f, 2.0f / 3.0f}, {{2160, 1080}, 0.5f, std::sqrt(1.125f)},
      {{3840, 540}, 0.5f, 1.0f},  // twice as wide, half as high
      {{3840, 540}, 0.0f, 2.0f},        {{3840, 540}, 1.0f, 0.5f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Canvas::ScaleFor(c.window, {1920, 1080}, c.match), c.scale, 1e-5f)
        << c.window.x << "x" << c.window.y << " match " << c.match;
}

TEST_F(UiTest, ARootCanvasCoversTheWindowInReferenceUnitsWhateverItsParent) {
  GameObject* holder = GameObject::Create("holder");
  holder->transform().SetPosition({100, 50, 3});
  holder->transform().SetLocalScale(glm::vec3(2.0f));
  GameObject* go = CreateCanvas("canvas", &holder->transform());
  Canvas* canvas = go->GetComponent<Canvas>();
  SetWindow({1280, 720});

  EXPECT_NEAR(canvas->scaleFactor(), 2.0f / 3.0f, 1e-5f);
  ExpectNear2(canvas->canvasSize(), {1920, 1080});
  ExpectNear2(XY(go->transform().position()), {640, 360});
  EXPECT_NEAR(go->transform().lossyScale().x, 2.0f / 3.0f, 1e-5f);
  ExpectNear2(RectOf(go)->size(), {1920, 1080});
}

TEST_F(UiTest, AnchoredPositionAndTransformPositionDescribeTheSamePlace) {
  GameObject* canvas = CreateCanvas("canvas");
  // 24 units in from the top-left corner.
  GameObject* panel = CreateRect("panel", &canvas->transform(), RectAt({0, 1}, {24, -24}, {200, 100}));
  RectTransform* rt = RectOf(panel);
  ExpectNear2(XY(panel->transform().position()), {24, 1080 - 24});

  // Moving the object through its Transform is read back as an anchored position.
  panel->transform().SetPosition({300, 500, 0});
  EXPECT_NEAR(rt->anchoredPosition().x, 300.0f, 1e-3f);
  EXPECT_NEAR(rt->anchoredPosition().y, 500.0f - 1080.0f, 1e-3f);

  // And an anchored move lands in the Transform at once.
  rt->SetAnchoredPosition({10, -10, 0});
  ExpectNear2(XY(panel->transform().position()), {10, 1070});

  // In a smaller window the same anchored position scales with the canvas.
  SetWindow({1280, 720});
  ExpectNear2(XY(panel->transform().position()), {10 * 2.0f / 3.0f, 720 - 10 * 2.0f / 3.0f});
  EXPECT_NEAR(rt->anchoredPosition().x, 10.0f, 1e-3f);
}

TEST_F(UiTest, AWindowOfAnotherShapeKeepsCornerAnchoredRectsAtTheirCornersAndStretchedRectsFilling) {
  GameObject* canvas = CreateCanvas("canvas");
  GameObject* corner = CreateRect("corner", &canvas->transform(), RectAt({1, 0}, {-24, 24}, {76, 76}));
  GameObject* fill = CreateRect("fill", &canvas->transform(), RectFill(10));
  GameObject* inner = CreateRect("inner", &fill->transform(), RectAt({0, 1}, {0, 0}, {50, 50}));

  SetWindow({2560, 1080});  // wider than the reference
  const float s = Canvas::ScaleFor({2560, 1080}, {1920, 1080}, 0.5f);
  const glm::vec2 canvasSize = glm::vec2(2560, 1080) / s;

  // The corner rect's pivot is 24 units in from the window's bottom-right corner.
  ExpectNear2(XY(corner->transform().position()), {2560 - 24 * s, 24 * s}, 1e-2f);
  EXPECT_NEAR(RectOf(corner)->anchoredPosition().x, -24.0f, 1e-3f);
  // The stretched rect keeps its 10-unit margins and its children move with its edges.
  ExpectNear2(RectOf(fill)->size(), canvasSize - glm::vec2(20), 1e-2f);
  ExpectNear2(XY(inner->transform().position()), {10 * s, 1080 - 10 * s}, 1e-2f);
  auto corners = RectOf(fill)->GetWorldCorners();
  ExpectNear2(XY(corners[0]), {10 * s, 10 * s}, 1e-2f);
  ExpectNear2(XY(corners[2]), {2560 - 10 * s, 1080 - 10 * s}, 1e-2f);
}

TEST_F(UiTest, WorldAndAnchoredTweensBothMoveTheRectangle) {
  GameObject* canvas = CreateCanvas("canvas");
  GameObject* a = CreateRect("a", &canvas->transform(), RectCentered({100, 100}));
  GameObject* b = CreateRect("b", &canvas->transform(), RectCentered({100, 100}));

  // A world move (the menu's side panels) is seen by the rectangle on the way and at the end.
  Tweens::Move(a, {1160, 540, 0}, 1.0f);
  // The entry animation's way: jump to a world position, then glide in anchored units.
  b->transform().SetPosition({960, -500, 0});
  Tweens::MoveAnchored(RectOf(b), {0, 0, 0}, 1.0f);
  EXPECT_NEAR(RectOf(b)->anchoredPosition().y, -1040.0f, 1e-3f);

  Frame(0.5f);
  EXPECT_NEAR(RectOf(a)->anchoredPosition().x, 100.0f, 1e-3f);
  EXPECT_NEAR(b->transform().position().y, 540.0f - 520.0f, 1e-3f);
  Frame(0.6f);
  EXPECT_NEAR(RectOf(a)->anchoredPosition().x, 200.0f, 1e-3f);
  ExpectNear2(XY(b->transform().position()), {960, 540});
  EXPECT_EQ(RectOf(b)->anchoredPosition(), glm::vec3(0.0f));
  EXPECT_FALSE(Tweens::IsTweening(b));
}

TEST_F(UiTest, ScaleTurnsAboutThePivot) {
  GameObject* canvas = CreateCanvas("canvas");
  RectDef def = RectAt({0, 0}, {100, 100}, {200, 100});  // pivot at its bottom-left
  GameObject* r = CreateRect("r", &canvas->transform(), def);
  r->transform().SetLocalScale(glm::vec3(0.5f));
  auto corners = RectOf(r)->GetWorldCorners();
  ExpectNear2(XY(corners[0]), {100, 100});
  ExpectNear2(XY(corners[2]), {200, 150});
  EXPECT_TRUE(RectOf(r)->ContainsWorldPoint({150, 120}));
  EXPECT_FALSE(RectOf(r)->ContainsWorldPoint({250, 120}));
  r->transform().SetLocalScale(glm::vec3(0.0f));
  EXPECT_FALSE(RectOf(r)->ContainsWorldPoint({100, 100})) << "a rect scaled to nothing contains nothing";
}

TEST_F(UiTest, FillAmountIsHeldWithinZeroAndOne) {
  GameObject* canvas = CreateCanvas("canvas");
  UiImage* img = CreateImage("ring", &canvas->transform(), RectCentered({100, 100}));
  const struct {
    float written, stored;
  } cases[] = {
      {0.5f, 0.5f}, {1.2f, 1.0f}, {-0.3f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}, {1.0f, 1.0f}};
  for (auto c : cases) {
    img->SetFillAmount(c.written);
    EXPECT_EQ(img->fillAmount(), c.stored) << c.written;
  }
  // Stepping by 0.005 from empty: just short of full after 200 steps, exactly full after 201.
  img->SetFillAmount(0.0f);
  for (int i = 0; i < 200; ++i) img->SetFillAmount(img->fillAmount() + 0.005f);
  EXPECT_LT(img->fillAmount(), 1.0f);
  img->SetFillAmount(img->fillAmount() + 0.005f);
  EXPECT_EQ(img->fillAmount(), 1.0f);
}

TEST_F(UiTest, ASliderHoldsItsValueAndStretchesItsFillToIt) {
  GameObject* canvas = CreateCanvas("canvas");
  Slider* slider =
      CreateSlider("loading", &canvas->transform(), RectCentered({400, 40}), glm::vec4(0.2f), glm::vec4(1.0f), 4.0f);
  int changes = 0;
  float last = -1.0f;
  slider->onValueChanged.Subscribe([&](float v) {
    ++changes;
    last = v;
  });
  slider->SetValue(0.25f);
  EXPECT_EQ(slider->fillRect->anchorMax().x, 0.25f);
  EXPECT_NEAR(slider->fillRect->size().x, (400 - 8) * 0.25f, 1e-3f);
  slider->SetValue(0.25f);
  slider->SetValue(3.0f);
  EXPECT_EQ(slider->value(), 1.0f);
  slider->SetValue(-1.0f);
  EXPECT_EQ(slider->value(), 0.0f);
  EXPECT_EQ(changes, 3) << "setting the same value again raises nothing";
  EXPECT_EQ(last, 0.0f);
}

TEST_F(UiTest, AHiddenScreenIsLaidOutForANewWindowBeforeItShowsAgain) {
  // A menu's way: a hidden screen with a resting-place marker, and a panel that slides to the
  // marker's world position as the screen opens. The window changes size while it is hidden.
  GameObject* canvas = CreateCanvas("canvas");
  GameObject* screen = CreateRect("screen", &canvas->transform(), RectFill());
  GameObject* marker = CreateRect("marker", &screen->transform(), RectAt({1, 1}, {-24, -64}, {392, 512}));
  GameObject* panel = CreateRect("panel", &screen->transform(), RectAt({1, 1}, {-24, -64}, {392, 512}));
  screen->SetActive(false);

  for (glm::vec2 window : {glm::vec2(1024, 768), glm::vec2(2560, 1440), glm::vec2(800, 600)}) {
    SCOPED_TRACE(testing::Message() << window.x << "x" << window.y);
    SetWindow(window);
    screen->SetActive(true);
    panel->transform().SetPosition(marker->transform().position());
    Frame(1.0f / 60.0f);
    const float s = Canvas::ScaleFor(window, {1920, 1080}, 0.5f);
    const glm::vec2 expected{window.x - 24 * s, window.y - 64 * s};
    ExpectNear2(XY(marker->transform().position()), expected, 1e-2f);
    ExpectNear2(XY(panel->transform().position()), expected, 1e-2f);
    EXPECT_NEAR(RectOf(panel)->anchoredPosition().x, -24.0f, 1e-3f);
    screen->SetActive(false);
  }
}

// The layout pass syncs only where something changed; what hangs on a changed rectangle must
// still follow it, through a rectangle that did not change and through a subtree hidden at the
// time. Read through the Transforms, which only the layout pass brings into step.
TEST_F(UiTest, TheLayoutFollowsEachChangeThroughUnchangedAndHiddenParts) {
  GameObject* canvas = CreateCanvas("canvas");
  GameObject* box = CreateRect("box", &canvas->transform(), RectAt({0.5f, 0.5f}, {0, 0}, {400, 200}));
  GameObject* fill = CreateRect("fill", &box->transform(), RectFill());
  GameObject* corner = CreateRect("corner", &fill->transform(), RectAt({1, 1}, {0, 0}, {10, 10}));
  GameObject* hidden = CreateRect("hidden", &box->transform(), RectFill());
  GameObject* hiddenCorner = CreateRect("hiddenCorner", &hidden->transform(), RectAt({1, 1}, {0, 0}, {10, 10}));
  hidden->SetActive(false);
  for (int i = 0; i < 3; ++i) Frame(1.0f / 60.0f);  // every mark consumed
  ExpectNear2(XY(corner->transform().localPosition()), {200, 100});

  struct Step {
    const char* what;
    void (*change)(GameObject* box, GameObject* hidden);
    glm::vec2 corner;  // the corner's local place after the next frame
  };
  const Step steps[] = {
      {"the box grows",
       [](GameObject* b, GameObject*) {
         RectOf(b)->SetSizeDelta({600, 300});
       },
       {300, 150}},
      {"and again, frames later",
       [](GameObject* b, GameObject*) {
         RectOf(b)->SetSizeDelta({100, 50});
       },
       {50, 25}},
      {"its pivot moves",
       [](GameObject* b, GameObject*) {
         RectOf(b)->SetPivot({0, 0});
       },
       {50, 25}},
      {"the box moves alone",
       [](GameObject* b, GameObject*) {
         b->transform().SetLocalPosition({7, 7, 0});
       },
       {50, 25}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change(box, hidden);
    Frame(1.0f / 60.0f);
    Frame(1.0f / 60.0f);
    ExpectNear2(XY(corner->transform().localPosition()), step.corner);
  }
  EXPECT_NEAR(RectOf(box)->anchoredPosition().x, 7.0f, 1e-3f);

  // Resized while hidden: laid out when shown, by the marks it kept.
  RectOf(box)->SetSizeDelta({800, 400});
  Frame(1.0f / 60.0f);
  hidden->SetActive(true);
  Frame(1.0f / 60.0f);
  ExpectNear2(XY(hiddenCorner->transform().localPosition()), {400, 200});
  // The same with the tree hidden by its own canvas switched off.
  Canvas* inner = hidden->AddComponent<Canvas>();
  Frame(1.0f / 60.0f);
  inner->SetEnabled(false);
  Frame(1.0f / 60.0f);
  RectOf(box)->SetSizeDelta({200, 100});
  Frame(1.0f / 60.0f);
  inner->SetEnabled(true);
  Frame(1.0f / 60.0f);
  ExpectNear2(XY(hiddenCorner->transform().localPosition()), {100, 50});
  // A rectangle moved to another parent follows its new parent.
  corner->transform().SetParent(&hidden->transform(), false);
  Frame(1.0f / 60.0f);
  ExpectNear2(XY(corner->transform().localPosition()), {100, 50});
}

}  // namespace
