/*
 * Feeds raw device events into the input service and checks what game code then reads through
 * Input, frame by frame. Events gather between frames and Frame() publishes them, so a test sends
 * events first, calls Frame(), then reads. A press and its release sent together are spread over
 * two frames, so that neither is lost to a reader that looks once a frame. The pointer test checks
 * the event stream instead, which a listener subscribes to.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/DeadZone.h"
#include "engine/input/Input.h"
#include "engine/vehicle/KeyboardDriving.h"

#include "EngineTestFixture.h"

using namespace engine;

namespace {

class InputTest : public BareEngineTest {
 protected:
  static InputSystem& In() { return Input::Service(); }
};

TEST_F(InputTest, ATapShorterThanAFrameIsSeenBeganThenEnded) {
  In().FingerDown(77, {10, 20});
  In().FingerUp(77, {10, 20});
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, ATouchReportsItsMovementSinceThePreviousFrame) {
  In().FingerDown(1, {100, 100});
  Frame();
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0, 0));
  // Both moves fall in one frame, so the delta runs from 100, 100 to 110, 97 and skips the point
  // between.
  In().FingerMove(1, {104, 100});
  In().FingerMove(1, {110, 97});
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(10, -3));
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(110, 97));
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0, 0));
}

TEST_F(InputTest, FingersKeepSmallIdsAndTouchOrder) {
  // Device ids such as 500 and 9 are mapped to the lowest free small ids, here 0 and 1.
  In().FingerDown(500, {0, 0});
  In().FingerDown(9, {50, 0});
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  In().FingerUp(500, {0, 0});
  // The first frame reports finger 0 as ended, the second drops it. Finger 1 then moves to index 0
  // but keeps its id, so a finger must be tracked by id and not by index.
  Frame();
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  In().FingerDown(3, {5, 5});
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 0);  // the lowest free id
}

TEST_F(InputTest, TheHeldMouseIsTheFirstFingerAndDrivesTheMouseAxes) {
  In().MouseMove({200, 200});
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
  In().MouseButton(0, true, {200, 200});
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  In().MouseMove({230, 180});
  Frame();
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(30, -20));
  // The axis is a tenth of the pixels moved: 30 to the right give 3.0, and 20 up the screen, where
  // y falls from 200 to 180, give 2.0.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 2.0f);  // moving up is positive
  In().MouseButton(0, false, {230, 180});
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, AKeyPressedAndReleasedBetweenFramesIsHeldForOneFrame) {
  In().KeyChange(Key::Space, true);
  In().KeyChange(Key::Space, false);
  Frame();
  // Down and held are both true in this frame; the release waits for the next one.
  EXPECT_TRUE(Input::GetKeyDown(Key::Space));
  EXPECT_TRUE(Input::GetKey(Key::Space));
  Frame();
  EXPECT_TRUE(Input::GetKeyUp(Key::Space));
  EXPECT_FALSE(Input::GetKey(Key::Space));
}

TEST_F(InputTest, LosingFocusReleasesEverythingHeld) {
  In().KeyChange(Key::Up, true);
  In().FingerDown(1, {0, 0});
  Frame();
  In().ReleaseAll();
  Frame();
  EXPECT_FALSE(Input::GetKey(Key::Up));
  ASSERT_EQ(Input::touchCount(), 1);
  // Canceled rather than Ended lets a reader tell a lost finger from a lifted one.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

TEST_F(InputTest, KeyAxesRampAndSnapOnReversal) {
  In().KeyChange(Key::Right, true);
  for (int i = 0; i < 6; ++i) Frame();  // 0.1 s at 3 units per second
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-5f);
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
  // 1.1 s of ramp would come to 3.3 by now; the axis stops at 1.
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
  In().KeyChange(Key::Right, false);
  In().KeyChange(Key::A, true);
  // One frame of ramp is 3 / 60 = 0.05, which is all that shows once the held 1.0 is dropped.
  Frame();
  // Reversal drops to 0 first, then ramps the other way.
  EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.05f, 1e-5f);
  In().KeyChange(Key::W, true);
  Frame();
  EXPECT_GT(Input::GetAxis("Vertical"), 0.0f);
}

TEST_F(InputTest, TheStickWinsOverIdleKeysPastItsDeadZone) {
  In().GamepadConnected(true, "pad");
  In().GamepadAxisChange(GamepadAxis::LeftY, -1.0f);  // pushed up
  In().GamepadAxisChange(GamepadAxis::LeftX, 0.1f);   // inside the dead zone
  Frame();
  EXPECT_TRUE(Input::gamepadConnected());
  // The stick gives its full value at once, without the ramp that keys have, and its sign is
  // turned so that up is positive.
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  // Unplugging must clear the last stick value, or the axis would stay at 1 with no pad to let go
  // of.
  In().GamepadConnected(false);
  Frame();
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

// A pad at rest or barely touched asks for nothing; just past the dead zone it asks for a
// little (not a jump to the zone's edge), and the far end still asks for everything.
TEST_F(InputTest, SticksAndTriggersHaveDeadZonesAndRescalePastThem) {
  struct Case {
    const char* name;
    float raw;
    float stick;    // "Horizontal" from the left stick
    float trigger;  // the throttle from the right trigger
  };
  // What is left past the zone is stretched over the rest of the travel, so the value starts from
  // 0 at the zone's edge and still reaches 1. With a zone of 0.19, say, 0.2 would give 0.01 /
  // 0.81, about 0.012.
  const float justPastStick = (0.2f - kStickDeadZone) / (1.0f - kStickDeadZone);
  const float justPastTrigger = (0.06f - kTriggerDeadZone) / (1.0f - kTriggerDeadZone);
  const Case cases[] = {
      {"at rest", 0.0f, 0.0f, 0.0f},
      {"trigger resting a little off zero", 0.04f, 0.0f, 0.0f},
      {"just past the trigger's zone", 0.06f, 0.0f, justPastTrigger},
      {"inside the stick's zone", -0.15f, 0.0f, 0.0f},
      {"just past the stick's zone", 0.2f, justPastStick, (0.2f - kTriggerDeadZone) / (1.0f - kTriggerDeadZone)},
      {"just past it the other way", -0.2f, -justPastStick, 0.0f},
      {"all the way", 1.0f, 1.0f, 1.0f},
      {"all the way left", -1.0f, -1.0f, 0.0f},
  };
  In().GamepadConnected(true, "pad");
  // Stick and trigger get the same raw value; a negative one asks nothing of the trigger.
  for (const Case& c : cases) {
    In().GamepadAxisChange(GamepadAxis::LeftX, c.raw);
    In().GamepadAxisChange(GamepadAxis::TriggerRight, c.raw);
    Frame();
    EXPECT_NEAR(Input::GetAxisRaw("Horizontal"), c.stick, 1e-5f) << c.name;
    EXPECT_NEAR(KeyboardDriving::Read().throttle, c.trigger, 1e-5f) << c.name;
  }
  EXPECT_GT(justPastStick, 0.0f);
  // These bounds limit the zone itself: for 0.2 to give less than 0.02 the stick's zone must be
  // above about 0.18, and for the result to be positive it must be below 0.2.
  EXPECT_LT(justPastStick, 0.02f);
  EXPECT_LT(justPastTrigger, 0.02f);
}

TEST_F(InputTest, TheWheelPinchesTwoFingersApartAroundThePointer) {
  In().MouseMove({300, 300});
  In().MouseWheel(2.0f);
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  const float start = Input::GetTouch(1).position.x - Input::GetTouch(0).position.x;
  EXPECT_FLOAT_EQ(start, WheelPinch::kStartDistance);
  EXPECT_FALSE(Input::GetMouseButton(0));  // the wheel's fingers press nothing
  Frame();
  const float spread = Input::GetTouch(1).position.x - Input::GetTouch(0).position.x;
  // Each notch multiplies the distance by 1.1, so two give 1.21 times the start. The first frame
  // only puts the fingers down, since a pinch needs a starting distance to be measured against.
  EXPECT_NEAR(spread, start * 1.1f * 1.1f, 1e-3f);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);  // no drag from the first finger
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
  In().MouseWheel(-1.0f);
  Frame();
  EXPECT_NEAR(Input::GetTouch(1).position.x - Input::GetTouch(0).position.x, spread / 1.1f, 1e-3f);
  // With the wheel idle the pinch lifts its fingers by itself; 20 frames is the longest the test
  // waits for it.
  for (int i = 0; i < 20 && Input::touchCount() > 0; ++i) Frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, ARealTouchEndsTheWheelPinch) {
  In().MouseWheel(1.0f);
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  In().FingerDown(4, {10, 10});
  Frame();
  int live = 0;
  // The pinch's fingers may still be listed as ended in this frame, so only touches in another
  // phase count, which leaves the real finger.
  for (int i = 0; i < Input::touchCount(); ++i) live += Input::GetTouch(i).phase != TouchPhase::Ended;
  EXPECT_EQ(live, 1);
}

}  // namespace

namespace {

TEST_F(InputTest, PointerChangesAreRaisedInOrderForTheUi) {
  std::vector<std::string> seen;
  Input::Service().pointerEvents().Subscribe([&](const PointerEvent& e) {
    // Indexed by the event type's number, so the order here must match the order of the
    // enumerators.
    const char* names[] = {"down", "up", "move", "cancel"};
    seen.push_back(std::string(names[static_cast<int>(e.type)]) + " " + std::to_string(e.id));
  });
  In().MouseMove({1, 1});
  In().MouseButton(0, true, {1, 1});
  In().MouseButton(0, false, {1, 1});  // waits for the next frame
  In().MouseWheel(1.0f);               // the wheel's fingers are no pointers
  In().FingerDown(42, {5, 5});
  Frame();
  // The finger's press stays behind the mouse release that waits for the next frame, so the
  // listener hears changes in the order they were made. The mouse carries id -1, and finger 42
  // appears as 1.
  EXPECT_EQ(seen, (std::vector<std::string>{"move -1", "down -1"}));
  Frame();
  EXPECT_EQ(seen, (std::vector<std::string>{"move -1", "down -1", "up -1", "down 1"}));
  In().ReleaseAll();
  Frame();
  EXPECT_EQ(seen.back(), "cancel 1");
}

}  // namespace
