/*
 * Feeds simulated fingers, mouse buttons and wheel notches into the camera rig, steps frames and
 * checks the result. In garage mode the input watcher turns a moving first finger into a drag
 * event and halts the orbit; the drag controller subscribes to that event and eases the pivot
 * round. The controller tests raise the event directly, while the pinch tests enable the zoom
 * themselves, so neither needs garage mode. The orbit view tests load a second scene holding only
 * a target and an orbiting camera. Input queued between frames takes effect in the next one, so a
 * Frames call stands between each input and its check.
 */
#include <cmath>
#include <vector>

#include "CameraRigFixture.h"
#include "game/camera/OrbitView.h"

using game::InputManager;
using game::OrbitView;

namespace {

// Records what the shared drag event publishes for as long as the log is in scope. The subscribed
// lambda holds this object's address, so a log must not be copied or moved.
struct DragLog {
  std::vector<glm::vec2> drags;
  InputManager::DragEvent::Token token;
  DragLog() {
    token = InputManager::ScreenDragged().Subscribe([this](float x, float y) { drags.push_back({x, y}); });
  }
  // The event is reached through a static accessor and can outlive the log, so without this a
  // later drag would call into a dead object.
  ~DragLog() { InputManager::ScreenDragged().Unsubscribe(token); }
};

// The garage is never opened here, so the rig stays in menu mode while a finger travels 50 pixels
// in five steps.
TEST_F(CameraRigTest, InMenuModeTouchesPublishNothingAndLeaveTheOrbitAlone) {
  DragLog log;
  In().FingerDown(1, {100, 100});
  Frames(1);
  for (int i = 1; i <= 5; ++i) {
    In().FingerMove(1, {100.0f + 10.0f * i, 100});
    Frames(1);
  }
  In().FingerUp(1, {150, 100});
  Frames(3);
  EXPECT_TRUE(log.drags.empty());
  EXPECT_FALSE(rig->rotate);
  EXPECT_FALSE(controller->enabled());
}

TEST_F(CameraRigTest, InTheGarageAMovingFingerStopsTheOrbitAndPublishesItsMovementUntilItLifts) {
  EnterGarage();
  DragLog log;
  In().FingerDown(1, {300, 300});
  Frames(3);
  EXPECT_TRUE(rig->rotate) << "a resting finger leaves the orbit running";
  EXPECT_TRUE(log.drags.empty());
  In().FingerMove(1, {312, 297});
  Frames(1);
  EXPECT_FALSE(rig->rotate) << "the first frame with movement stops the orbit";
  ASSERT_EQ(log.drags.size(), 1u);
  // The event carries the change since the previous frame, not the position: 312 - 300 = 12 and
  // 297 - 300 = -3.
  EXPECT_EQ(log.drags[0], glm::vec2(12, -3));
  EXPECT_EQ(input->xMovement(), 12.0f);
  EXPECT_EQ(input->yMovement(), -3.0f);
  Frames(2);
  EXPECT_EQ(log.drags.size(), 1u) << "still again: nothing more is published";
  EXPECT_FALSE(rig->rotate) << "and the orbit stays stopped while the finger is down";
  In().FingerUp(1, {312, 297});
  Frames(1);
  EXPECT_FALSE(rig->rotate) << "the frame that reports the lift still has the touch";
  Frames(1);
  EXPECT_TRUE(rig->rotate) << "the orbit resumes in the first frame without a finger";
}

TEST_F(CameraRigTest, TheMouseDragsAsTheFirstFingerAndTurnsCameraInTheGarage) {
  EnterGarage();
  const glm::vec3 facingBefore = Pivot()->transform().forward();
  In().MouseButton(0, true, {400, 300});
  Frames(1);
  In().MouseMove({440, 300});
  Frames(1);
  EXPECT_FALSE(rig->rotate);
  In().MouseButton(0, false, {440, 300});
  // The turn outlasts the button: it runs 20, 10, 5 and so on, and after 30 frames less than a
  // millionth of a degree of the 40 is left.
  Frames(30);
  // 40 pixels to the right at _lerpRate 0.5: 40 x 0.5 / 0.5 = 40 degrees in all, clockwise.
  EXPECT_NEAR(ClockwiseFromAbove(facingBefore, Pivot()->transform().forward()), 40.0f, 0.01f);
  EXPECT_TRUE(rig->rotate);
}

TEST_F(CameraRigTest, WithTwoFingersOnlyTheFirstIsWatched) {
  EnterGarage();
  DragLog log;
  In().FingerDown(1, {300, 300});
  In().FingerDown(2, {500, 300});
  Frames(1);
  In().FingerMove(2, {560, 300});
  Frames(1);
  EXPECT_TRUE(log.drags.empty()) << "the second finger's movement is the pinch's";
  EXPECT_TRUE(rig->rotate);
  In().FingerMove(1, {290, 300});
  Frames(1);
  ASSERT_EQ(log.drags.size(), 1u);
  EXPECT_EQ(log.drags[0].x, -10.0f);
}

// CameraController on its own, fed through the drag event.
class CameraControllerTest : public CameraRigTest {
 protected:
  // The pivot's heading in degrees, clockwise seen from above: the way drags to the right turn it.
  float Yaw() const { return -Pivot()->transform().eulerAngles().y; }
  // The extra frame passes with no drag pending, so the heading read afterwards is a settled
  // baseline.
  void Enable() {
    controller->SetEnabled(true);
    Frames(1);
  }
  // Raises the event without going through the input watcher, so the mode and the finger state
  // play no part.
  static void Drag(float x, float y = 0.0f) { InputManager::ScreenDragged().Raise(x, y); }
};

// Each frame the pending turn is scaled by 1 - _lerpRate and what remains is applied. With 16
// pending and a rate of 0.25 the turns are 12, 9 and 6.75 degrees.
TEST_F(CameraControllerTest, ADragEasesOutByTheLerpRateEachFrame) {
  controller->_lerpRate = 0.25f;
  Enable();
  const float start = Yaw();
  Drag(8.0f);
  Drag(8.0f);  // two drags before a frame add up
  std::vector<float> turns;
  float last = start;
  for (int i = 0; i < 3; ++i) {
    Frames(1);
    // The remainder folds the difference into -180 to 180, so a heading that crosses the wrap
    // between two frames does not read as a jump of nearly 360.
    turns.push_back(std::remainder(Yaw() - last, 360.0f));
    last = Yaw();
  }
  EXPECT_NEAR(turns[0], 16.0f * 0.75f, 1e-3f);
  EXPECT_NEAR(turns[1], 16.0f * 0.75f * 0.75f, 1e-3f);
  EXPECT_NEAR(turns[2], 16.0f * 0.75f * 0.75f * 0.75f, 1e-3f);
}

// These are the two ends of the scaling factor 1 - _lerpRate: at rate 0 it is 1 and the turn never
// decays, at rate 1 it is 0 and nothing is left to apply.
TEST_F(CameraControllerTest, LerpRateZeroKeepsTurningByTheWholeDragAndOneShowsNothing) {
  controller->_lerpRate = 0.0f;
  Enable();
  Drag(5.0f);
  float last = Yaw();
  for (int i = 0; i < 4; ++i) {
    Frames(1);
    EXPECT_NEAR(std::remainder(Yaw() - last, 360.0f), 5.0f, 1e-3f) << "frame " << i;
    last = Yaw();
  }
  controller->_lerpRate = 1.0f;
  // The 5 degrees from the first half are still pending, so this makes 35, which the next frame
  // scales to 0 before turning.
  Drag(30.0f);
  const float before = Yaw();
  Frames(3);
  EXPECT_NEAR(Yaw(), before, 1e-3f);
  EXPECT_EQ(controller->_xRotation, 0.0f);
}

TEST_F(CameraControllerTest, VerticalDragsTurnNothingAndThePendingTurnWaitsWhileDisabled) {
  controller->_lerpRate = 0.5f;
  Enable();
  const glm::vec3 before = Pivot()->transform().eulerAngles();
  Drag(0.0f, 25.0f);
  Frames(3);
  EXPECT_NEAR(glm::distance(Pivot()->transform().eulerAngles(), before), 0.0f, 1e-3f);
  controller->SetEnabled(false);
  // A disabled controller stays subscribed: the drag still adds to _xRotation and only the turning
  // waits for it to be enabled.
  Drag(10.0f);
  Frames(5);
  EXPECT_NEAR(Yaw(), -before.y, 1e-3f);
  EXPECT_EQ(controller->_xRotation, 10.0f);
  controller->SetEnabled(true);
  Frames(1);
  // Yaw is the negated Euler angle, so adding before.y gives the turn since the start: 10 pending
  // x 0.5 = 5 degrees.
  EXPECT_NEAR(std::remainder(Yaw() + before.y, 360.0f), 5.0f, 1e-3f);
}

TEST_F(CameraControllerTest, ADestroyedControllerLeavesTheDragEvent) {
  Enable();
  const size_t subscribers = InputManager::ScreenDragged().subscriberCount();
  ASSERT_GE(subscribers, 1u);
  engine::Object::Destroy(controller);
  // The count is read with no frame in between, so the controller has to unsubscribe during
  // Destroy itself.
  EXPECT_EQ(InputManager::ScreenDragged().subscriberCount(), subscribers - 1);
  Drag(10.0f);  // nobody left to reach the freed controller
  Frames(1);
}

// PinchZoom on the rig's camera, enabled as in garage mode.
class PinchZoomTest : public CameraRigTest {
 protected:
  // Places two fingers evenly about x = 640 and runs one frame. The first call puts them down and
  // starts a gesture; later calls move them within the same gesture until Lift.
  void Pinch(float distance) {
    distance_ = distance;
    if (!down_) {
      In().FingerDown(1, {640 - distance / 2, 360});
      In().FingerDown(2, {640 + distance / 2, 360});
      down_ = true;
    } else {
      In().FingerMove(1, {640 - distance / 2, 360});
      In().FingerMove(2, {640 + distance / 2, 360});
    }
    Frames(1);
  }
  void Lift() {
    In().FingerUp(1, {640 - distance_ / 2, 360});
    In().FingerUp(2, {640 + distance_ / 2, 360});
    down_ = false;
    // Two frames are needed because the one that reports a lift still has the touches; the gesture
    // is over only in the next.
    Frames(2);
  }
  bool down_ = false;
  float distance_ = 0.0f;
};

TEST_F(PinchZoomTest, TheFieldOfViewFollowsTheRatioToTheStartWithinItsBounds) {
  pinch->SetEnabled(true);
  view->fieldOfView = 40.0f;
  struct Step {
    float distance;
    float fov;
  };
  // Starting 200 apart at 40 degrees.
  const Step steps[] = {
      {200, 40},  // the gesture starts: nothing zooms
      {400, 20},  // twice as far apart: half the view
      {500, 20},  // further: held at 20
      {250, 32},  // closer than the start's double, still spread: 200/250 x 40
      {200, 40},  // back at the start: the view the gesture began with
      {100, 60},  // half the distance: double, 80, held at 60
      {160, 50},  // closing but not as far: 200/160 x 40
  };
  // One gesture runs through the whole table, and each view is start distance / distance x start
  // view, held to 20 to 60. Measured from the start, 250 gives 32; measured from the step before,
  // 500 / 250 x 20 would give 40.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.distance);
    Pinch(s.distance);
    EXPECT_NEAR(view->fieldOfView, s.fov, 1e-3f);
  }
}

// The first pinch ends at 200 / 300 x 60 = 40 degrees. The second starts from 100 apart at 40, so
// 200 apart gives 20; with the old start it would have given 60.
TEST_F(PinchZoomTest, ANewPinchMeasuresFromItsOwnStartAndThePresentView) {
  pinch->SetEnabled(true);
  view->fieldOfView = 60.0f;
  Pinch(200);
  Pinch(300);
  EXPECT_NEAR(view->fieldOfView, 40.0f, 1e-3f);
  Lift();
  EXPECT_EQ(pinch->lastDistance, 0.0f);
  EXPECT_EQ(pinch->currentFieldOfViewSize, 0.0f);
  Pinch(100);
  EXPECT_NEAR(view->fieldOfView, 40.0f, 1e-3f);
  Pinch(200);
  EXPECT_NEAR(view->fieldOfView, 20.0f, 1e-3f);
}

// A lastDistance of 0 also means that no gesture has started, so touching fingers begin nothing
// until they part. Once a start of 200 is stored, distance 0 has no finite ratio and must give the
// upper bound.
TEST_F(PinchZoomTest, FingersOnOnePointRestartTheGestureAtTheStartAndGiveTheWidestViewDuringIt) {
  pinch->SetEnabled(true);
  view->fieldOfView = 40.0f;
  Pinch(0);
  EXPECT_EQ(pinch->lastDistance, 0.0f) << "a start distance of 0 starts again next frame";
  Pinch(200);
  EXPECT_EQ(pinch->lastDistance, 200.0f);
  EXPECT_EQ(view->fieldOfView, 40.0f);
  Pinch(0);
  EXPECT_EQ(view->fieldOfView, 60.0f);
}

TEST_F(PinchZoomTest, TheMouseWheelZoomsBetweenTwentyAndSixty) {
  pinch->SetEnabled(true);
  view->fieldOfView = 60.0f;
  for (int i = 0; i < 30; ++i) {
    In().MouseWheel(1.0f);
    Frames(1);
  }
  // Exact equality holds because the view is clamped to the bound, not eased towards it; 30
  // notches are more than enough to reach it.
  EXPECT_EQ(view->fieldOfView, 20.0f) << "wheel up spreads the fingers: zoom in, down to 20";
  Frames(30);
  for (int i = 0; i < 30; ++i) {
    In().MouseWheel(-1.0f);
    Frames(1);
  }
  EXPECT_EQ(view->fieldOfView, 60.0f);
}

TEST_F(PinchZoomTest, ADisabledPinchZoomsNothingAndChangeCameraSwapsTheViews) {
  view->fieldOfView = 50.0f;
  Pinch(200);
  Pinch(400);
  EXPECT_EQ(view->fieldOfView, 50.0f);
  Lift();
  EXPECT_EQ(pinch->initialFieldOfViewSize, 60.0f) << "the camera's view when the zoom was created";
  auto* other = engine::GameObject::Create("Other")->AddComponent<engine::Camera>();
  other->fieldOfView = 70.0f;
  // This is not a plain exchange: the new camera takes the current 50, the old one returns to the
  // saved initial 60, and the new camera's own 70 becomes the saved value. targetCamera goes on
  // pointing to the old camera.
  pinch->ChangeCamera(other);
  EXPECT_EQ(other->fieldOfView, 50.0f);
  EXPECT_EQ(view->fieldOfView, 60.0f);
  EXPECT_EQ(pinch->initialFieldOfViewSize, 70.0f);
  EXPECT_EQ(pinch->targetCamera.get(), view);
}

// OrbitView circling a target with the mouse.
class OrbitViewTest : public CameraRigTest {
 protected:
  // Only registers the scene. Its builder runs in LoadOrbit, so target, eye and orbit are null
  // until a test calls that.
  void BeforeStart() override {
    engine::Engine::Get().scenes().Register(1, "orbit", [this](engine::Scene&) {
      target = &engine::GameObject::Create("Target")->transform();
      target->SetPosition({5, 1, -3});
      engine::GameObject* go = engine::GameObject::Create("Orbiter");
      go->transform().SetEulerAngles({-10, -30, 0});  // looking down 10 degrees, turned 30 to the right
      eye = go->AddComponent<engine::Camera>();
      orbit = go->AddComponent<OrbitView>();
      orbit->target = target;
    });
  }
  void LoadOrbit() {
    engine::Engine::Get().scenes().LoadScene(1);
    Frames(1);
  }
  // Moves the pointer into place a frame before pressing, so the jump there is not part of the
  // drag. pointer_ keeps its end position, so a second drag continues from where the last one
  // stopped.
  void DragMouse(glm::vec2 by, int frames) {
    In().MouseMove(pointer_);
    Frames(1);
    In().MouseButton(0, true, pointer_);
    Frames(1);
    for (int i = 0; i < frames; ++i) {
      pointer_ += by;
      In().MouseMove(pointer_);
      Frames(1);
    }
    In().MouseButton(0, false, pointer_);
    Frames(1);
  }
  // Projects onto a 1280 x 720 view, whose middle row is y = 360; z is positive for points in
  // front of the view.
  glm::vec3 OnScreen(glm::vec3 world) const { return eye->WorldToScreenPoint(world, {1280, 720}); }
  float Height() const { return orbit->transform().position().y - target->position().y; }
  glm::vec2 pointer_{400, 400};
  engine::Transform* target = nullptr;
  engine::Camera* eye = nullptr;
  OrbitView* orbit = nullptr;
};

TEST_F(OrbitViewTest, ItStartsFromItsAnglesAndCirclesTheTargetFacingItAtItsDistance) {
  LoadOrbit();
  EXPECT_NEAR(orbit->yaw(), 30.0f, 1e-3f);
  EXPECT_NEAR(orbit->pitch(), 10.0f, 1e-3f);
  DragMouse({10, 0}, 5);  // 50 pixels: 5 axis units x 250 x 0.02 = 25 degrees of yaw
  EXPECT_NEAR(orbit->yaw(), 55.0f, 1e-3f);
  const engine::Transform& t = orbit->transform();
  EXPECT_NEAR(glm::distance(t.position(), target->position()), 10.0f, 1e-3f);
  const glm::vec3 toTarget = glm::normalize(target->position() - t.position());
  EXPECT_NEAR(glm::dot(toTarget, t.forward()), 1.0f, 1e-4f);
  EXPECT_NEAR(std::remainder(-t.eulerAngles().y, 360.0f), 55.0f, 1e-2f) << "turned 55 degrees to the right";
}

TEST_F(OrbitViewTest, ADragToTheRightSwingsTheNearSideOfTheTargetRightOnScreen) {
  LoadOrbit();
  DragMouse({0, 0}, 1);  // the button alone puts it on its orbit
  const glm::vec3 from = orbit->transform().position() - target->position();
  // Halfway between the view and the target, as the front of a car it circles would be.
  const glm::vec3 nearSide = target->position() + 0.5f * from;
  const glm::vec3 before = OnScreen(nearSide);
  DragMouse({10, 0}, 3);  // 30 pixels: 15 degrees
  const glm::vec3 after = OnScreen(nearSide);
  ASSERT_GT(after.z, 0.0f) << "still in front of the view";
  EXPECT_GT(after.x - before.x, 50.0f) << "it follows the pointer";
  EXPECT_NEAR(ClockwiseFromAbove(from, orbit->transform().position() - target->position()), 15.0f, 1e-2f)
      << "the view circles clockwise seen from above";
}

// Drags 800 pixels down and then 1600 up, so that the second crosses the whole pitch range and
// meets the other limit.
TEST_F(OrbitViewTest, ALongVerticalDragStopsThePitchAtItsLimitsWhileTheYawIsFree) {
  LoadOrbit();
  DragMouse({0, 40}, 20);  // pointer down the screen: Mouse Y negative, pitch grows
  EXPECT_EQ(orbit->pitch(), 80.0f);
  // The high limit looks down on the target from nearly overhead ...
  EXPECT_NEAR(Height(), 10.0f * std::sin(glm::radians(80.0f)), 1e-3f);
  EXPECT_NEAR(OnScreen(target->position()).y, 360.0f, 0.5f) << "with the target in the middle of the view";
  DragMouse({0, -40}, 40);
  EXPECT_EQ(orbit->pitch(), -20.0f);
  // ... and the low one dips only a little below it, looking up: the range is mostly above.
  EXPECT_NEAR(Height(), -10.0f * std::sin(glm::radians(20.0f)), 1e-3f);
  EXPECT_NEAR(OnScreen(target->position()).y, 360.0f, 0.5f);
  DragMouse({100, 0}, 20);  // 200 axis units: 1000 degrees
  // The vertical drags left the yaw at 30, and 30 + 1000 = 1030 shows that it is not wrapped at
  // 360.
  EXPECT_NEAR(orbit->yaw(), 1030.0f, 1e-2f);
}

TEST_F(OrbitViewTest, WithoutATargetOrWithTheButtonUpItStaysPut) {
  LoadOrbit();
  const glm::vec3 at = orbit->transform().position();
  In().MouseMove({600, 100});
  Frames(2);
  EXPECT_EQ(orbit->transform().position(), at);
  // From here the button is held and the pointer moves, so the missing target alone must keep the
  // view in place.
  orbit->target = nullptr;
  DragMouse({10, 10}, 5);
  EXPECT_EQ(orbit->transform().position(), at);
}

}  // namespace
