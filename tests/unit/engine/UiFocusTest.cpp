/*
 * Checks how the next control is chosen from boxes alone, then how keyboard and gamepad input
 * moves, presses and shows the focus in a live scene. The scene tests set a root, focus a control,
 * feed raw key, pad or pointer changes to InputSystem and run a frame so that UiFocus can react.
 * Results are read back from the focused control, the click log, the control's state and the ring.
 * Held keys and the last used device carry over from step to step within a test, so the order of
 * the calls matters.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusGeometry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiFocus.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiQueries.h"

using namespace engine;

namespace {

// A small grid, window pixels (y down):
//   A  B  C          B sits a little lower than A and C, still on their row
//   D  [  E  ]       E spans under B and most of C
//      F             F under B, below E
const std::vector<UiRect> kGrid = {
    {0, 0, 80, 60},       // 0 A
    {100, 4, 80, 60},     // 1 B
    {200, 0, 80, 60},     // 2 C
    {0, 100, 80, 60},     // 3 D
    {100, 100, 160, 60},  // 4 E
    {100, 200, 80, 60},   // 5 F
};

// Runs on plain rectangles, with no scene or input, so a failure here points at the geometry and
// not at the focus handling.
TEST(FocusGeometry, TheNearestBoxInThePressedDirectionPreferringTheSameRowOrColumn) {
  using D = FocusDirection;
  // Both from and expected are indices into kGrid; -1 means that no box qualifies.
  struct Case {
    int from;
    D direction;
    int expected;
    const char* why;
  };
  // Two cases by numbers. Up from E: its centre is at x = 180, B's is at 140 and C's at 240, so B
  // wins by 40 to 60. Right from D: D and E both span y 100 to 160, while B spans 4 to 64 and
  // shares no row with D, so E wins although B is closer in a straight line.
  const Case cases[] = {
      {0, D::Right, 1, "the next on the row, not the one after"},
      {2, D::Left, 1, "the same leftwards"},
      {0, D::Down, 3, "straight below"},
      {1, D::Down, 4, "the wide box overlaps the column"},
      {2, D::Down, 4, "the wide box reaches under the last column too"},
      {4, D::Up, 1, "of two overlapping boxes above, the one nearer the centre line"},
      {5, D::Up, 4, "the nearer of two in the column"},
      {3, D::Down, 5, "nothing in the column: the nearest off it"},
      {5, D::Right, 4, "nothing on the row: up-right before far up-right"},
      {3, D::Right, 4, "on the row, though B is nearer on the diagonal"},
      {0, D::Up, -1, "nothing above: the focus stays, no wrap"},
      {2, D::Right, -1, "nothing right of the last column"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NearestInDirection(kGrid[c.from], kGrid, c.direction), c.expected) << "from " << c.from << ": " << c.why;
}

TEST(FocusGeometry, ReadingOrderGoesByRowsThenLeftToRight) {
  // Shuffled, so the order cannot come from the input.
  const std::vector<UiRect> boxes = {kGrid[5], kGrid[2], kGrid[4], kGrid[0], kGrid[3], kGrid[1]};
  // The result holds positions in the shuffled input: boxes[3] is A, then 5 is B, 1 is C, 4 is D,
  // 2 is E and 0 is F. B starts 4 pixels lower than A and C yet stays between them, so rows are
  // not split by a small difference in height.
  EXPECT_EQ(ReadingOrder(boxes), (std::vector<int>{3, 5, 1, 4, 2, 0}));
  EXPECT_TRUE(ReadingOrder({}).empty());
}

class UiFocusTest : public UiTest {
 protected:
  // The buttons go under root rather than straight under the canvas, so a test can place a control
  // outside the focus root. Root is stretched over the canvas so that the buttons' anchors still
  // refer to the window's edges.
  void SetUp() override {
    UiTest::SetUp();
    canvas = CreateCanvas("canvas");
    root = GameObject::Create("root", &canvas->transform());
    root->AddComponent<RectTransform>()->StretchToParent();
  }
  // A column of buttons 100 px tall, from the top of the window.
  Button* MakeButton(const std::string& name, glm::vec2 topLeft) {
    // Callers give y downwards from the top, while anchored offsets count upwards, hence the minus
    // sign: {0, 90} lies 90 units below the top edge.
    Button* b =
        CreateButton(name, &root->transform(), RectAt({0, 1}, {topLeft.x, -topLeft.y}, {160, 80}), glm::vec4(1.0f));
    // The name is captured by value because the parameter is gone by the time a click arrives.
    b->Bind("on" + name, [this, name] { clicks.push_back(name); });
    return b;
  }
  static InputSystem& input() { return Engine::Get().Service<InputSystem>(); }
  static UiFocus& focus() { return Engine::Get().Service<UiFocus>(); }
  // Press and release get a frame each, so both changes are there to be seen; a button pressed by
  // key clicks on the release.
  static void Tap(Key key) {
    input().KeyChange(key, true);
    Frame();
    input().KeyChange(key, false);
    Frame();
  }
  // The held key goes down a frame before Tap's press is processed at the latest and comes up
  // after Tap has finished, so it covers both of Tap's frames.
  static void Chord(Key hold, Key key) {
    input().KeyChange(hold, true);
    Tap(key);
    input().KeyChange(hold, false);
    Frame();
  }
  // An empty string means no focus or a focused control that is not a Button, such as a Slider.
  static std::string Focused() {
    auto* b = dynamic_cast<Button*>(focus().focused());
    return b ? b->gameObject()->name : "";
  }

  GameObject* canvas = nullptr;
  GameObject* root = nullptr;
  std::vector<std::string> clicks;
};

TEST_F(UiFocusTest, TabWalksTheShowingInteractableButtonsInReadingOrderAndRoundAgain) {
  Button* a = MakeButton("A", {0, 0});
  MakeButton("B", {200, 0});
  Button* hidden = MakeButton("Hidden", {400, 0});
  Button* off = MakeButton("Off", {0, 200});
  MakeButton("C", {200, 200});
  hidden->gameObject()->SetActive(false);
  off->SetInteractable(false);
  // Not under the root: another screen's.
  CreateButton("Elsewhere", &canvas->transform(), RectAt({0, 1}, {600, -600}, {80, 80}), glm::vec4(1.0f));
  focus().SetRoot(root);
  focus().Focus(a);
  Frame();

  std::vector<std::string> walked;
  for (int i = 0; i < 3; ++i) {
    Tap(Key::Tab);
    walked.push_back(Focused());
  }
  // From A the walk passes Hidden, Off and Elsewhere by, and the third Tab wraps from C back to A.
  EXPECT_EQ(walked, (std::vector<std::string>{"B", "C", "A"}));
  // Backwards from A, the first in the order, wraps to the last.
  Chord(Key::LeftShift, Key::Tab);
  EXPECT_EQ(Focused(), "C");

  off->SetInteractable(true);
  focus().Focus(off);
  EXPECT_EQ(Focused(), "Off");
  off->SetInteractable(false);
  // No frame runs between the change and this check, so the loss must be visible as soon as the
  // focus is read.
  EXPECT_EQ(Focused(), "") << "a control that stops being interactable loses the focus";
  focus().Focus(hidden);
  EXPECT_EQ(Focused(), "") << "a hidden button cannot take the focus";
}

TEST_F(UiFocusTest, ArrowsMoveOnceATapAndRepeatOnHoldWhileNoRootMeansNoMoves) {
  std::vector<Button*> column;
  // Rows are 90 apart and 80 tall, so their boxes do not overlap; the last ends at 630 + 80 = 710,
  // inside the window.
  for (int i = 0; i < 8; ++i) column.push_back(MakeButton("Row" + std::to_string(i), {0, 90.0f * i}));
  focus().SetRoot(root);
  focus().Focus(column[0]);
  Tap(Key::Down);
  EXPECT_EQ(Focused(), "Row1");

  input().KeyChange(Key::Down, true);
  // The hold lasts 0.69 s. Moves fall at 0, 0.4, 0.52 and 0.64 s, four in all, taking Row1 to
  // Row5. The extra 0.05 s clears the last of them and stops short of the next at 0.76 s.
  Seconds(0.4f + 0.12f * 2 + 0.05f);  // a move at once, after the delay, then two intervals on
  input().KeyChange(Key::Down, false);
  Frame();
  EXPECT_EQ(Focused(), "Row5");

  // The stick past its threshold moves as the keys do; a small push does nothing.
  input().GamepadConnected(true, "pad");
  input().GamepadAxisChange(GamepadAxis::LeftY, -0.3f);
  Frame();
  EXPECT_EQ(Focused(), "Row5");
  // Negative LeftY is up, so this goes back one row. The stick is centred again after one frame,
  // before a repeat is due.
  input().GamepadAxisChange(GamepadAxis::LeftY, -0.9f);
  Frame();
  input().GamepadAxisChange(GamepadAxis::LeftY, 0.0f);
  Frame();
  EXPECT_EQ(Focused(), "Row4");

  // Clearing the root drops the focus as well, so neither Down nor Return has a control to act on.
  focus().SetRoot(nullptr);
  Tap(Key::Down);
  Tap(Key::Return);
  EXPECT_EQ(Focused(), "");
  EXPECT_TRUE(clicks.empty()) << "with no root the keys are someone else's";
}

TEST_F(UiFocusTest, LeftAndRightMoveAFocusedSliderWhileUpAndDownLeaveIt) {
  Slider* volume =
      CreateSlider("Volume", &root->transform(), RectAt({0, 1}, {0, 0}, {400, 40}), glm::vec4(1.0f), glm::vec4(1.0f));
  volume->SetValue(0.5f);
  MakeButton("Below", {0, 100});
  focus().SetRoot(root);
  focus().Focus(volume);
  Tap(Key::Right);
  // One tap steps the value by 0.05; the two taps left then take it from 0.55 through 0.5 to 0.45.
  EXPECT_NEAR(volume->value(), 0.55f, 1e-5f);
  Tap(Key::Left);
  Tap(Key::Left);
  EXPECT_NEAR(volume->value(), 0.45f, 1e-5f);
  Tap(Key::Down);
  EXPECT_EQ(Focused(), "Below");
}

TEST_F(UiFocusTest, ReturnPressesTheFocusedButtonAsThePointerDoes) {
  Button* a = MakeButton("A", {0, 0});
  Button* b = MakeButton("B", {200, 0});
  focus().SetRoot(root);
  focus().Focus(a);

  // The pointer's press, for comparison: the pressed look while held, one click on release.
  UiInput& pointer = Engine::Get().Service<UiInput>();
  const glm::vec2 centre = WindowCenter(*RectOf(a->gameObject()));
  pointer.PointerDown(0, centre);
  // Read while the pointer is still down, since the release would take the pressed tint away
  // before it could be compared.
  const glm::vec4 pointerHeldTint = a->targetGraphic->tint();
  pointer.PointerUp(0, centre);
  ASSERT_EQ(clicks, std::vector<std::string>{"A"});

  input().KeyChange(Key::Return, true);
  Frame();
  EXPECT_EQ(a->state(), SelectionState::Pressed);
  EXPECT_EQ(a->targetGraphic->tint(), pointerHeldTint);
  EXPECT_EQ(clicks.size(), 1u) << "the click comes on release, as the pointer's does";
  input().KeyChange(Key::Return, false);
  Frame();
  EXPECT_EQ(clicks, (std::vector<std::string>{"A", "A"}));
  EXPECT_EQ(a->state(), SelectionState::Normal);

  // Space and pad A press too; moving away while held lets go without a click.
  input().KeyChange(Key::Space, true);
  Frame();
  // The focus moves to B while Space is down. The later release must click neither A, which was
  // let go, nor B, which was not pressed.
  Tap(Key::Right);
  input().KeyChange(Key::Space, false);
  Frame();
  EXPECT_EQ(clicks.size(), 2u);
  EXPECT_EQ(a->state(), SelectionState::Normal);
  input().GamepadConnected(true, "pad");
  input().GamepadButtonChange(GamepadButton::A, true);
  Frame();
  input().GamepadButtonChange(GamepadButton::A, false);
  Frame();
  // The focus has been on B since the move above, so pad A clicks B and the log reads A, A, B.
  EXPECT_EQ(clicks.back(), "B");

  // Alt+Return belongs to the window.
  input().KeyChange(Key::LeftAlt, true);
  Tap(Key::Return);
  // Still the three clicks from before: Return with Alt held adds none.
  EXPECT_EQ(clicks.size(), 3u);
  (void)b;
}

TEST_F(UiFocusTest, TheRingShowsAfterAKeyOrPadAndHidesOnThePointerOrATouch) {
  Button* a = MakeButton("A", {0, 0});
  focus().SetRoot(root);
  focus().Focus(a);
  Frame();
  EXPECT_FALSE(focus().ringVisible()) << "nothing used yet";

  // One input and what must hold after it: the last device used and whether the ring shows.
  struct Step {
    const char* what;
    std::function<void()> feed;
    InputDevice device;
    bool ring;
  };
  // The steps build on one another. The resting stick expects Touch because a push that small must
  // leave the finger's step in force, and the stronger push after it shows that the same axis can
  // take over.
  const Step steps[] = {
      {"a key", [] { input().KeyChange(Key::Tab, true); }, InputDevice::Keyboard, true},
      {"the mouse",
       [] {
         input().MouseMove({900, 900});
       },
       InputDevice::Pointer, false},
      {"a pad button", [] { input().GamepadButtonChange(GamepadButton::DPadDown, true); }, InputDevice::Gamepad, true},
      {"a finger",
       [] {
         input().FingerDown(3, {900, 900});
       },
       InputDevice::Touch, false},
      {"a stick resting in its dead zone", [] { input().GamepadAxisChange(GamepadAxis::LeftX, 0.1f); },
       InputDevice::Touch, false},
      {"the stick pushed", [] { input().GamepadAxisChange(GamepadAxis::LeftX, 0.8f); }, InputDevice::Gamepad, true},
  };
  input().GamepadConnected(true, "pad");
  for (const Step& s : steps) {
    s.feed();
    Frame();
    EXPECT_EQ(input().lastDevice(), s.device) << s.what;
    EXPECT_EQ(focus().ringVisible(), s.ring) << s.what;
  }

  // Around the button, not on it.
  const std::optional<UiRectDraw> ring = focus().Ring();
  ASSERT_TRUE(ring);
  const UiRect box = *WindowRectOf(*focus().focused());
  EXPECT_LT(ring->rect.x, box.x);
  EXPECT_GT(ring->rect.x + ring->rect.w, box.x + box.w);
  EXPECT_GT(ring->outlineWidth, 0.0f);
  EXPECT_EQ(ring->color.a, 0.0f) << "an outline only: the button shows through";
}

}  // namespace
