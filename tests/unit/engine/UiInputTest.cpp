/*
 * Feeds pointer events in window pixels to UiInput and checks which control receives them, when a
 * press becomes a click, and what state and tint the control shows. The fixture's buttons append
 * their names to a shared log, so one comparison covers both who clicked and in what order.
 * Pointer calls act at once here; a frame is run just in the test of held controls. Scenes assume
 * the 1920 x 1080 window unless a test resizes it, which makes {960, 540} the centre of anything
 * centred on the canvas.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiQueries.h"

using namespace engine;

namespace {

class UiInputTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = CreateCanvas("canvas");
  }
  UiInput& input() { return Engine::Get().Service<UiInput>(); }
  // A button that logs its name when clicked.
  Button* MakeButton(const std::string& name, Transform* parent, const RectDef& def) {
    Button* b = CreateButton(name, parent, def, glm::vec4(1.0f));
    // The handler gets a name as well as a callback; the last tests look buttons up by such names.
    b->Bind("on" + name + "ButtonClick", [this, name] { clicks.push_back(name); });
    return b;
  }
  // Worked out from the rectangle as it is now, so a point taken before a move or a resize has to
  // be taken again.
  glm::vec2 Centre(Component* c) { return WindowCenter(*RectOf(c->gameObject())); }

  GameObject* canvas = nullptr;
  std::vector<std::string> clicks;
};

TEST_F(UiInputTest, APressGoesToTheTopmostControlInDrawingOrder) {
  Button* under = MakeButton("Under", &canvas->transform(), RectCentered({300, 300}));
  Button* over = MakeButton("Over", &canvas->transform(), RectCentered({100, 100}));
  // Both buttons are centred on the canvas, so this point lies inside both and only their order
  // can decide.
  glm::vec2 centre = Centre(over);

  input().Tap(centre);
  EXPECT_EQ(clicks, std::vector<std::string>{"Over"}) << "the later sibling is drawn over the earlier one";

  over->gameObject()->SetActive(false);
  input().Tap(centre);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Over", "Under"})) << "an inactive control is not there";

  // Outside the small button but inside the big one.
  over->gameObject()->SetActive(true);
  // Over reaches 50 from the centre and Under reaches 150, so 120 to the side lies on Under alone.
  input().Tap(centre + glm::vec2(120, 0));
  EXPECT_EQ(clicks.back(), "Under");
  // Under counts as covered although the tap just above reached it off centre: being covered does
  // not mean that no part can be pressed.
  EXPECT_TRUE(IsCovered(under));
  EXPECT_FALSE(IsCovered(over));
}

TEST_F(UiInputTest, AControlThatIsNotInteractableIgnoresThePressAndShieldsWhatIsBeneath) {
  MakeButton("Under", &canvas->transform(), RectCentered({300, 300}));
  Button* over = MakeButton("Over", &canvas->transform(), RectCentered({100, 100}));
  over->SetInteractable(false);
  input().Tap(Centre(over));
  // Empty proves two things: Over did not click, and the press did not fall through to Under.
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(over->state(), SelectionState::Disabled);

  // Becoming interactable while held is not enough: the press it ignored never started.
  input().PointerDown(0, Centre(over));
  over->SetInteractable(true);
  input().PointerUp(0, Centre(over));
  EXPECT_TRUE(clicks.empty());
  input().Tap(Centre(over));
  EXPECT_EQ(clicks, std::vector<std::string>{"Over"});
}

TEST_F(UiInputTest, GraphicsThatAreNotRaycastTargetsLetThePressThrough) {
  MakeButton("Under", &canvas->transform(), RectCentered({300, 300}));
  // Same box as the button and created after it, so it lies on top across the whole button.
  UiImage* glow = CreateImage("glow", &canvas->transform(), RectCentered({300, 300}));
  glow->raycastTarget = false;
  input().Tap({960, 540});
  EXPECT_EQ(clicks, std::vector<std::string>{"Under"});

  // A plain panel that is a raycast target blocks it, as a modal card's backdrop does.
  glow->raycastTarget = true;
  input().Tap({960, 540});
  // The count stays at the one click from before, since the panel took this tap.
  EXPECT_EQ(clicks.size(), 1u);
  EXPECT_TRUE(input().IsOverUi({960, 540}));
  // The 300-square boxes span x 810 to 1110 and y 390 to 690, so (10, 10) touches neither.
  EXPECT_FALSE(input().IsOverUi({10, 10}));
}

TEST_F(UiInputTest, AClickIsAPressAndAReleaseOnTheSameControl) {
  // The anchors put A at x 100 to 200 and B at 1720 to 1820, far enough apart that a move between
  // them leaves both boxes.
  Button* a = MakeButton("A", &canvas->transform(), RectAt({0, 0.5f}, {100, 0}, {100, 100}));
  Button* b = MakeButton("B", &canvas->transform(), RectAt({1, 0.5f}, {-100, 0}, {100, 100}));
  input().PointerDown(3, Centre(a));
  input().PointerUp(3, Centre(b));
  EXPECT_TRUE(clicks.empty()) << "pressed on A, released on B";

  input().PointerDown(3, Centre(a));
  input().PointerMove(3, Centre(b));
  input().PointerMove(3, Centre(a));
  input().PointerUp(3, Centre(a));
  EXPECT_EQ(clicks, std::vector<std::string>{"A"}) << "wandering off and back still clicks";

  // Two fingers at once each make their own click.
  input().PointerDown(1, Centre(a));
  input().PointerDown(2, Centre(b));
  input().PointerUp(2, Centre(b));
  input().PointerUp(1, Centre(a));
  // B comes before the second A because finger 2 lifts first: clicks are logged in order of
  // release, not of press.
  EXPECT_EQ(clicks, (std::vector<std::string>{"A", "B", "A"}));
}

TEST_F(UiInputTest, WindowPointsComeInWithTheOriginAtTheTopLeft) {
  MakeButton("TopLeft", &canvas->transform(), RectAt({0, 1}, {0, 0}, {100, 100}));
  SetWindow({1280, 720});  // the button is now 66.7 pixels square
  // Three taps, one hit. (60, 60) is inside. (60, 700) would hit only if y were counted from the
  // bottom, where it is 20. (80, 20) would hit only if the button were still 100 wide instead of
  // 66.7.
  input().Tap({60, 60});
  input().Tap({60, 700});
  input().Tap({80, 20});
  EXPECT_EQ(clicks, std::vector<std::string>{"TopLeft"});
}

TEST_F(UiInputTest, AClickOnAButtonsLabelClicksTheButton) {
  Button* b = MakeButton("Level", &canvas->transform(), RectCentered({200, 80}));
  // The label fills the button and is drawn over it, so the tap lands where both lie. The button
  // must get the click and must not count as covered by its own child.
  CreateText("number", &b->transform(), RectFill(), "7", 30, glm::vec4(0, 0, 0, 1));
  input().Tap(Centre(b));
  EXPECT_EQ(clicks, std::vector<std::string>{"Level"});
  EXPECT_FALSE(IsCovered(b));
}

TEST_F(UiInputTest, CanvasesStackBySortingOrderThenCreationAndASwitchedOffCanvasTakesNoPress) {
  // Created before "later" but with a higher sorting order, so sorting order has to outrank
  // creation order for it to win.
  GameObject* top = CreateCanvas("top", nullptr, 5);
  GameObject* later = CreateCanvas("later");
  MakeButton("Base", &canvas->transform(), RectCentered({100, 100}));
  Button* onTop = MakeButton("Top", &top->transform(), RectCentered({100, 100}));
  MakeButton("Later", &later->transform(), RectCentered({100, 100}));

  input().Tap({960, 540});
  top->GetComponent<Canvas>()->SetEnabled(false);
  input().Tap({960, 540});
  EXPECT_FALSE(IsShowing(onTop));
  later->GetComponent<Canvas>()->SetEnabled(false);
  input().Tap({960, 540});
  // Switching a canvas off and on again leaves its place in the stack.
  later->GetComponent<Canvas>()->SetEnabled(true);
  input().Tap({960, 540});
  canvas->GetComponent<Canvas>()->SetEnabled(false);
  canvas->GetComponent<Canvas>()->SetEnabled(true);
  input().Tap({960, 540});
  // Tap by tap: Top has the highest order; with it off, Later beats Base by being created after
  // it; with Later off too, Base is left. Later switched back on wins again. The last tap gives
  // Later once more, where it would give Base if switching a canvas on moved it to the front.
  EXPECT_EQ(clicks, (std::vector<std::string>{"Top", "Later", "Base", "Later", "Later"}));
}

TEST_F(UiInputTest, AHeldControlReportsItsFingerAndLetsGoWhenItStopsShowing) {
  Button* pedal = CreateButton("pedal", &canvas->transform(), RectAt({1, 0}, {-50, 50}, {120, 160}), glm::vec4(1));
  bool clicked = false;
  int downs = 0, ups = 0;
  pedal->Bind("onPedal", [&] { clicked = true; });
  pedal->onPointerDown.Subscribe([&](const PointerEventData&) { ++downs; });
  pedal->onPointerUp.Subscribe([&](const PointerEventData&) { ++ups; });

  glm::vec2 at = Centre(pedal);
  // The finger stays down through the checks below, so the hold can be ended by hiding the control
  // instead of by a release.
  input().PointerDown(4, at);
  Frame();
  EXPECT_TRUE(pedal->isHeld());
  EXPECT_EQ(input().HeldBy(4), pedal);
  EXPECT_EQ(pedal->state(), SelectionState::Pressed);
  EXPECT_TRUE(input().IsPointerOverUi(4));

  // The canvas goes (a pause screen hides the driving controls): the pedal lets go.
  canvas->GetComponent<Canvas>()->SetEnabled(false);
  // A frame is allowed for the pedal to notice that its canvas is off; the deactivation further
  // down has to work without one.
  Frame();
  EXPECT_FALSE(pedal->isHeld());
  EXPECT_EQ(ups, 1);
  canvas->GetComponent<Canvas>()->SetEnabled(true);
  input().PointerUp(4, at);
  EXPECT_FALSE(clicked) << "a control that let go does not click on the late release";
  // Still one: the finger's real release must not raise a second pointer-up for a hold that has
  // already ended.
  EXPECT_EQ(ups, 1);

  // Deactivating the pedal's object lets go at once.
  input().PointerDown(5, at);
  pedal->gameObject()->SetActive(false);
  EXPECT_FALSE(pedal->isHeld());
  EXPECT_EQ(downs, 2);
  // Two downs and two ups: both holds ended by hiding, and both still raised their pointer-up, so
  // listeners that count or latch stay balanced.
  EXPECT_EQ(ups, 2);
}

TEST_F(UiInputTest, TheMouseHighlightsWhatItHoversAndTheTintReachesTheImage) {
  Button* b = MakeButton("B", &canvas->transform(), RectCentered({100, 100}));
  b->colors.highlightedColor = glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);
  input().PointerMove(UiInput::kMousePointer, Centre(b));
  EXPECT_EQ(b->state(), SelectionState::Highlighted);
  // The image is white, so the colour drawn equals the tint itself.
  EXPECT_EQ(b->image()->drawColor(), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
  input().PointerMove(UiInput::kMousePointer, {5, 5});
  EXPECT_EQ(b->state(), SelectionState::Normal);
  EXPECT_EQ(b->image()->drawColor(), glm::vec4(1.0f));
}

TEST_F(UiInputTest, DraggingAnInteractableSliderSetsItsValue) {
  Slider* s = CreateSlider("volume", &canvas->transform(), RectCentered({400, 40}), glm::vec4(0.2f), glm::vec4(1));
  // The slider spans x 760 to 1160, so 860 is (860 - 760) / 400 = 0.25 of the way along.
  input().PointerDown(0, {960 - 100, 540});
  EXPECT_NEAR(s->value(), 0.25f, 1e-4f);
  // x = 1460 is 300 past the right end: the drag keeps hold outside the box and the value stops at
  // 1.
  input().PointerMove(0, {960 + 500, 540});
  EXPECT_EQ(s->value(), 1.0f);
  input().PointerUp(0, {960 + 500, 540});
  s->SetInteractable(false);
  // The left end would set 0 if the slider still listened, so an unchanged 1 shows that the tap
  // was ignored.
  input().Tap({760, 540});
  EXPECT_EQ(s->value(), 1.0f);
}

TEST_F(UiInputTest, AutomationFindsButtonsByHandlerAndArgumentAndSeesWhetherTheyShow) {
  GameObject* screen = CreateRect("screen", &canvas->transform(), RectFill());
  for (int n = 1; n <= 3; ++n) {
    Button* b = CreateButton("level" + std::to_string(n), &screen->transform(),
                             RectAt({0, 0.5f}, {200.0f * n, 0}, {150, 150}), glm::vec4(1));
    // The number is stored with the handler's name, which lets the three buttons share one name
    // and still be told apart.
    b->Bind("onLevelButtonClick", n, [this, n] { clicks.push_back("level " + std::to_string(n)); });
  }
  Button* two = FindButton(screen, "onLevelButtonClick", 2);
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(two->gameObject()->name, "level2");
  EXPECT_EQ(FindButtons(screen, "onLevelButtonClick").size(), 3u);
  // No button has this argument, and the next line uses a name that none has; both lookups give
  // null.
  EXPECT_EQ(FindButton(screen, "onLevelButtonClick", 9), nullptr);
  EXPECT_EQ(FindButton(screen, "onCloseButtonClick"), nullptr);

  ASSERT_TRUE(IsShowing(two));
  input().Tap(Centre(two));
  EXPECT_EQ(clicks, std::vector<std::string>{"level 2"});

  // A card laid over it covers it; hiding the screen hides it (and it is still found).
  UiImage* card = CreateImage("card", &canvas->transform(), RectCentered({2000, 200}));
  // The card spans y 440 to 640 and the whole canvas width, while the button spans y 465 to 615,
  // so none of it shows.
  EXPECT_TRUE(IsCovered(two));
  card->gameObject()->SetActive(false);
  EXPECT_FALSE(IsCovered(two));
  screen->SetActive(false);
  EXPECT_FALSE(IsShowing(two));
  // The lookup ignores visibility, so automation has to ask IsShowing as well before it presses
  // what it found.
  EXPECT_EQ(FindButton(screen, "onLevelButtonClick", 2), two);
}

TEST_F(UiInputTest, AControlScaledToNothingCannotBePressed) {
  Button* b = MakeButton("B", &canvas->transform(), RectCentered({100, 100}));
  // The box shrinks to its pivot, which is the very point tapped next, so the miss is not due to
  // aiming elsewhere.
  b->transform().SetLocalScale(glm::vec3(0.0f));
  input().Tap({960, 540});
  EXPECT_TRUE(clicks.empty());
}

}  // namespace
