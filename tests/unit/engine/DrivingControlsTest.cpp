// The on-screen driving controls on a car in a running engine: which controls each style
// shows, what the buttons, the steering wheel and the tilt ask of the car, and letting go when
// the controls stop showing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/backend/sdl/SdlAccelerometer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiQueries.h"
#include "engine/ui/UiSystem.h"
#include "engine/vehicle/CameraSwitcher.h"
#include "engine/vehicle/CarCamera.h"
#include "engine/vehicle/DrivingControls.h"
#include "engine/vehicle/RaycastCar.h"
#include "engine/vehicle/SteeringWheelControl.h"
#include "engine/vehicle/TiltInput.h"
#include "engine/vehicle/VehicleController.h"

#include "EngineTestFixture.h"

namespace engine {
namespace {

// Gravity in m/s², the length of the reading an accelerometer gives at rest.
constexpr float kG = 9.81f;

// A car on flat ground, a camera that follows it, and a canvas with one group of controls for each
// steering style plus the pedals. The controls are not given the car: they reach it through the
// camera's target.
class DrivingControlsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Fixed before the canvas is built, because button centres and the tilt pointer are measured
    // in pixels of this screen.
    Engine::Get().Service<UiSystem>().SetScreenSize({1920.0f, 1080.0f});

    GameObject* ground = GameObject::Create("ground");
    ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
    ground->transform().SetLocalScale({100.0f, 1.0f, 100.0f});
    ground->AddComponent<BoxCollider>();
    car = GameObject::Create("car");
    car->AddComponent<Rigidbody>();
    auto* body = car->AddComponent<BoxCollider>();
    body->SetSize({1.8f, 0.6f, 4.5f});
    // The box spans y 0.2 to 0.8, leaving 0.2 m under the body for the wheels to work in.
    body->SetCenter({0.0f, 0.5f, 0.0f});
    controller = car->AddComponent<VehicleController>();
    controller->tuning = FitToBody(SedanTuning(), 1.84f, 4.65f, 2.8f, 1.45f);
    // The picture's content does not matter, only that there is one: without it the steering wheel
    // is not shown.
    controller->steeringWheelTexture = Texture::FromImage(Image(64, 64, glm::vec4(1.0f)), "wheel");

    GameObject* cameraObject = GameObject::Create("camera");
    cameraObject->AddComponent<Camera>();
    carCamera = cameraObject->AddComponent<CarCamera>();
    switcher = cameraObject->AddComponent<CameraSwitcher>();

    GameObject* canvas = CreateCanvas("rcc");
    Transform* root = &canvas->transform();
    controls = canvas->AddComponent<DrivingControls>();
    controls->carCamera = carCamera;
    controls->cameraSwitcher = switcher;
    // Each group fills the canvas, so hiding a group hides its controls without moving the others.
    GameObject* buttons = CreateRect("buttons", root, RectFill());
    GameObject* wheelGroup = CreateRect("wheel", root, RectFill());
    GameObject* tilt = CreateRect("tilt", root, RectFill());
    GameObject* pedals = CreateRect("pedals", root, RectFill());
    controls->buttonsGroup = buttons;
    controls->steeringWheelGroup = wheelGroup;
    controls->tiltGroup = tilt;
    controls->pedalsGroup = pedals;
    left = CreateButton("left", &buttons->transform(), RectAt({0, 0}, {40, 40}, {200, 200}), glm::vec4(1));
    right = CreateButton("right", &buttons->transform(), RectAt({0, 0}, {280, 40}, {200, 200}), glm::vec4(1));
    // An anchor of 1 in x counts from the right edge, hence the negative offset that brings the
    // pedal inward.
    throttle = CreateButton("throttle", &pedals->transform(), RectAt({1, 0}, {-40, 40}, {200, 300}), glm::vec4(1));
    brake = CreateButton("brake", &pedals->transform(), RectAt({1, 0}, {-280, 40}, {200, 200}), glm::vec4(1));
    handbrake = CreateButton("handbrake", &pedals->transform(), RectAt({1, 0}, {-280, 300}, {150, 150}), glm::vec4(1));
    controls->leftButton = left;
    controls->rightButton = right;
    controls->throttlePedal = throttle;
    controls->brakePedal = brake;
    controls->handbrakeButton = handbrake;
    GameObject* wheelObject =
        CreateRect("wheel control", &wheelGroup->transform(), RectAt({0, 0}, {40, 40}, {400, 400}));
    wheel = wheelObject->AddComponent<SteeringWheelControl>();
    wheel->picture = CreateImage("wheel picture", &wheelObject->transform(), RectFill());
    controls->steeringWheel = wheel;
    GameObject* needle = CreateRect("needle", &tilt->transform(), RectCentered({100, 100}));
    controls->tiltNeedle = RectOf(needle);
    cameraButton = CreateButton("camera", root, RectAt({1, 1}, {-40, -40}, {100, 100}), glm::vec4(1));
    cameraButton->Bind("ChangeCamera", [this] { controls->ChangeCamera(); });

    carCamera->SetTarget(&car->transform());
    // Lets the components start and the canvas lay itself out; Centre() needs finished rectangles.
    Frames(2);
  }

  static UiInput& Ui() { return Engine::Get().Service<UiInput>(); }
  // In window pixels, the same coordinates the pointer calls take.
  static glm::vec2 Centre(Component* c) { return WindowCenter(*RectOf(c->gameObject())); }
  void Style(bool mobile, bool steering, bool tilting) {
    controller->mobileControls = mobile;
    controller->steeringWheelControl = steering;
    controller->tiltSteering = tilting;
    // The groups are switched while a frame runs, so the flags alone change nothing yet.
    Frames(1);
  }
  // Only what the on-screen controls ask for, before it is merged with the keys and other sources.
  VehicleInputs OnScreen() const { return controller->inputs().Get(VehicleInputSource::OnScreen); }
  bool Shown(const Ref<GameObject>& group) const { return group->activeSelf(); }

  GameObject* car = nullptr;
  VehicleController* controller = nullptr;
  CarCamera* carCamera = nullptr;
  CameraSwitcher* switcher = nullptr;
  DrivingControls* controls = nullptr;
  Button *left = nullptr, *right = nullptr, *throttle = nullptr, *brake = nullptr, *handbrake = nullptr;
  Button* cameraButton = nullptr;
  SteeringWheelControl* wheel = nullptr;
};

TEST_F(DrivingControlsTest, EachStyleShowsItsOwnControlsAndThePedals) {
  struct Case {
    const char* name;
    bool mobile, steering, tilting, withPicture;
    bool buttons, wheel, tilt, pedals;
  };
  // The columns are the three style flags and whether there is a picture, then the groups
  // expected. The wheel beats the tilt when both are set; a wheel without its picture shows the
  // pedals alone and does not fall back to the buttons.
  const Case cases[] = {
      {"buttons", true, false, false, true, true, false, false, true},
      {"steering wheel", true, true, false, true, false, true, false, true},
      {"steering wheel without its picture", true, true, false, false, false, false, false, true},
      {"tilt", true, false, true, true, false, false, true, true},
      {"wheel wins over tilt", true, true, true, true, false, true, false, true},
      {"no on-screen controls", false, true, true, true, false, false, false, false},
  };
  const TexturePtr picture = controller->steeringWheelTexture;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set again for every case, since the one without a picture would otherwise leave the later
    // ones without it too.
    controller->steeringWheelTexture = c.withPicture ? picture : nullptr;
    Style(c.mobile, c.steering, c.tilting);
    EXPECT_EQ(Shown(controls->buttonsGroup), c.buttons);
    EXPECT_EQ(Shown(controls->steeringWheelGroup), c.wheel);
    EXPECT_EQ(Shown(controls->tiltGroup), c.tilt);
    EXPECT_EQ(Shown(controls->pedalsGroup), c.pedals);
  }
}

TEST_F(DrivingControlsTest, ControlsDriveTheCarTheCameraFollows) {
  EXPECT_EQ(controls->Target(), controller);
  GameObject* other = GameObject::Create("other car");
  auto* otherController = other->AddComponent<VehicleController>();
  Style(true, false, false);
  Ui().PointerDown(1, Centre(throttle));
  Frames(1);
  EXPECT_EQ(OnScreen().throttle, 1.0f);
  // The finger is still on the throttle: the next frame must clear the request on the old car and
  // pass it to the new one without a new press.
  carCamera->SetTarget(&other->transform());
  Frames(1);
  EXPECT_EQ(controls->Target(), otherController);
  EXPECT_EQ(otherController->inputs().Get(VehicleInputSource::OnScreen).throttle, 1.0f);
  EXPECT_TRUE(OnScreen().IsIdle()) << "the car left behind keeps no request from the controls";
}

TEST_F(DrivingControlsTest, ButtonsSteerAndPedalsDriveWhileHeld) {
  Style(true, false, false);
  Ui().PointerDown(1, Centre(right));
  // Different ids are different fingers, so steering and throttle can be held together.
  Ui().PointerDown(2, Centre(throttle));
  Frames(1);
  // The order is throttle, brake, steer, handbrake; steer is positive to the right.
  EXPECT_EQ(OnScreen(), (VehicleInputs{1.0f, 0.0f, 1.0f, false}));
  EXPECT_EQ(controller->mergedInputs().steer, 1.0f);
  Ui().PointerUp(1, Centre(right));
  Ui().PointerUp(2, Centre(throttle));
  Ui().PointerDown(3, Centre(left));
  Ui().PointerDown(4, Centre(brake));
  Ui().PointerDown(5, Centre(handbrake));
  Frames(1);
  EXPECT_EQ(OnScreen(), (VehicleInputs{0.0f, 1.0f, -1.0f, true}));
  // Lifted in the corner, away from the buttons: a release ends the hold wherever the pointer is
  // by then.
  for (int id : {3, 4, 5}) Ui().PointerUp(id, {0.0f, 0.0f});
  Frames(1);
  EXPECT_TRUE(OnScreen().IsIdle());
}

TEST_F(DrivingControlsTest, APedalPressedBeforeAFrameDrivesThatFramesPhysics) {
  Style(true, false, false);
  VehicleTuning instant = controller->tuning;  // pedals that go down at once
  instant.throttleRate = 1000.0f;
  controller->ApplyTuning(instant);
  controller->SetEngineRunning(true);
  // Time for the car to settle on the ground. The check below makes sure the pedal is up, so that
  // what follows comes from the press alone.
  Frames(60);
  ASSERT_EQ(controller->car()->drivetrain().goPedal(), 0.0f);
  Ui().PointerDown(1, Centre(throttle));
  Frames(1);
  // The controls must write their request before the same frame's physics step; one frame late,
  // this would still read 0.
  EXPECT_EQ(controller->car()->drivetrain().goPedal(), 1.0f);
  EXPECT_GT(glm::dot(car->GetComponent<Rigidbody>()->velocity(), car->transform().forward()), 0.03f);
}

TEST_F(DrivingControlsTest, DraggingTheWheelClockwiseSteersRightAndItSpringsBack) {
  Style(true, true, false);
  const glm::vec2 c = Centre(wheel);
  // From three o'clock to six o'clock on screen (y down): a quarter turn clockwise.
  Ui().PointerDown(1, c + glm::vec2(150.0f, 0.0f));
  for (int step = 1; step <= 6; ++step) {
    // Window y points down, so a growing angle runs clockwise: 0 is three o'clock and 90 is six
    // o'clock, reached in steps of 15 degrees.
    const float a = 90.0f * step / 6.0f * 3.14159265f / 180.0f;
    Ui().PointerMove(1, c + 150.0f * glm::vec2(std::cos(a), std::sin(a)));
  }
  Frames(1);
  EXPECT_NEAR(wheel->angle(), 90.0f, 0.5f);
  // The share of the full lock: the wheel's angle divided by its maximum.
  EXPECT_NEAR(OnScreen().steer, 90.0f / wheel->maximumSteeringAngle, 0.01f);
  // The picture's z angle grows anticlockwise, so 90 degrees clockwise reads as 360 - 90 = 270.
  EXPECT_NEAR(wheel->picture->transform().localEulerAngles().z, 270.0f, 0.5f) << "the picture turns clockwise";
  Ui().PointerUp(1, c);
  Frames(60);
  // Exactly 0, so the spring must stop at the centre and not just come close to it.
  EXPECT_EQ(wheel->angle(), 0.0f);
  EXPECT_EQ(OnScreen().steer, 0.0f);
}

TEST_F(DrivingControlsTest, TheWheelStopsAtItsLockWhateverTheDrag) {
  Style(true, true, false);
  const glm::vec2 c = Centre(wheel);
  // Two whole turns anticlockwise, across the half-turn seam of atan2 each time.
  Ui().PointerDown(1, c + glm::vec2(150.0f, 0.0f));
  // 16 steps of 45 degrees make 720. Each step stays well below half a turn, beyond which the
  // shorter way round would be the other direction.
  for (int step = 1; step <= 16; ++step) {
    const float a = -45.0f * step * 3.14159265f / 180.0f;
    Ui().PointerMove(1, c + 150.0f * glm::vec2(std::cos(a), std::sin(a)));
  }
  Frames(1);
  EXPECT_EQ(wheel->angle(), -wheel->maximumSteeringAngle);
  EXPECT_EQ(OnScreen().steer, -1.0f);
  // Coming back from the lock takes effect at once, without unwinding the extra turns:
  // a quarter turn clockwise, to six o'clock.
  Ui().PointerMove(1, c + 150.0f * glm::vec2(std::cos(0.25f * 3.14159265f), std::sin(0.25f * 3.14159265f)));
  // The drag had ended at three o'clock, so two moves of 45 degrees make the quarter turn, again
  // keeping each step small.
  Ui().PointerMove(1, c + glm::vec2(0.0f, 150.0f));
  // Read without running a frame: the angle changes in the pointer move itself. Had the drag past
  // the lock been added up, these 90 degrees would not move the wheel at all.
  EXPECT_NEAR(wheel->angle(), -wheel->maximumSteeringAngle + 90.0f, 0.5f);
}

TEST_F(DrivingControlsTest, ClearingThePictureHidesTheWheelAndLetsGoOfIt) {
  Style(true, true, false);
  const glm::vec2 c = Centre(wheel);
  Ui().PointerDown(1, c + glm::vec2(150.0f, 0.0f));
  Ui().PointerMove(1, c + glm::vec2(0.0f, 150.0f));
  Frames(1);
  ASSERT_GT(OnScreen().steer, 0.0f);
  // The pointer stays down and no release is ever sent, so hiding the wheel is what must end the
  // hold and clear the steer.
  controller->steeringWheelTexture = nullptr;
  Frames(1);
  EXPECT_FALSE(Shown(controls->steeringWheelGroup));
  EXPECT_EQ(OnScreen().steer, 0.0f);
  EXPECT_FALSE(wheel->isHeld());
}

TEST_F(DrivingControlsTest, TiltSteersFromTheAccelerometerAndTurnsTheGauge) {
  Style(true, false, true);
  float degrees = 15.0f;
  // Captures the angle by reference, so that assigning degrees later changes what the next frame
  // reads.
  TiltInput::Get().SetAccelerometer([&degrees]() -> std::optional<glm::vec3> {
    const float a = degrees * 3.14159265f / 180.0f;
    // Held upright, the reading is all on +y; leaning clockwise by a moves it toward -x.
    return glm::vec3(-std::sin(a) * kG, std::cos(a) * kG, 0.0f);
  });
  Frames(1);
  // Full steer is at 30 degrees, so 15 gives 0.5. The rest of the range is stretched so that
  // steering grows from 0 at the edge of the dead zone: with a dead zone of 0.1 it would be 0.4 /
  // 0.9 = 0.44.
  const float half = (0.5f - TiltInput::Get().deadZone) / (1.0f - TiltInput::Get().deadZone);
  EXPECT_NEAR(OnScreen().steer, half, 1e-4f);
  EXPECT_LT(controls->tiltNeedle->transform().localEulerAngles().z, 360.0f);
  EXPECT_GT(controls->tiltNeedle->transform().localEulerAngles().z, 300.0f) << "leaning clockwise";
  degrees = -50.0f;
  // Past 30 degrees the steer stops at the full lock.
  Frames(1);
  EXPECT_EQ(OnScreen().steer, -1.0f);
}

TEST_F(DrivingControlsTest, WithoutAnAccelerometerThePointerIsTheTilt) {
  Style(true, false, true);
  Frames(1);
  EXPECT_EQ(OnScreen().steer, 0.0f) << "a mouse never seen steers straight";
  // The window's width maps to -1 at the left and 1 at the right, so three quarters across gives
  // 0.5 before the dead zone.
  Ui().PointerMove(UiInput::kMousePointer, {1920.0f * 0.75f, 300.0f});
  Frames(1);
  const float half = (0.5f - TiltInput::Get().deadZone) / (1.0f - TiltInput::Get().deadZone);
  EXPECT_NEAR(OnScreen().steer, half, 1e-4f);
  // Holding a pedal with the mouse keeps the tilt where it was.
  Ui().PointerMove(UiInput::kMousePointer, Centre(throttle));
  Ui().PointerDown(UiInput::kMousePointer, Centre(throttle));
  // No frame ran between moving to the pedal and pressing it. The pedal lies near the right edge,
  // so reading the tilt from there would steer harder than half.
  Frames(1);
  EXPECT_NEAR(OnScreen().steer, half, 1e-4f);
  EXPECT_EQ(OnScreen().throttle, 1.0f);
}

// With no tilt sensor the gauge is not dead: the mouse across it steers, a mouse elsewhere
// leaves it straight, and the needle shows whatever steers the car (the keys too).
TEST_F(DrivingControlsTest, WithoutASensorTheMouseOverTheGaugeAndTheKeysSteer) {
  // 400 by 200 pixels around its middle: 100 to the side is half of the 200 to the edge, which
  // gives 0.5 before the dead zone.
  GameObject* gauge = CreateRect("gauge", &controls->tiltGroup->transform(), RectAt({0, 0}, {40, 40}, {400, 200}));
  controls->tiltGauge = RectOf(gauge);
  Style(true, false, true);
  // The test means nothing with a sensor, which would be read instead of the mouse.
  ASSERT_FALSE(TiltInput::Get().hasAccelerometer());
  const glm::vec2 middle = WindowCenter(*RectOf(gauge));
  const float half = (0.5f - TiltInput::Get().deadZone) / (1.0f - TiltInput::Get().deadZone);
  struct Case {
    const char* name;
    glm::vec2 pointer;
    float steer;
  };
  // Inside means within 200 pixels sideways and 100 up or down, so 60 below the middle still
  // steers, while 260 to the right or 150 above gives 0.
  const Case cases[] = {
      {"three quarters across the gauge", middle + glm::vec2(100.0f, 0.0f), half},
      {"a quarter across", middle + glm::vec2(-100.0f, 60.0f), -half},
      {"its right edge", middle + glm::vec2(199.0f, 0.0f), 1.0f},
      {"its middle", middle, 0.0f},
      {"right of the gauge", middle + glm::vec2(260.0f, 0.0f), 0.0f},
      {"above it", middle + glm::vec2(100.0f, -150.0f), 0.0f},
  };
  for (const Case& c : cases) {
    Ui().PointerMove(UiInput::kMousePointer, c.pointer);
    Frames(1);
    EXPECT_NEAR(OnScreen().steer, c.steer, 0.01f) << c.name;
  }

  // The last case left the mouse above the gauge, where it asks for nothing, so from here on the
  // key alone moves the needle.
  Input::Service().KeyChange(Key::D, true);
  // The applied steer follows the key gradually; a second is enough to reach the full lock.
  Seconds(1.0f);
  EXPECT_EQ(controller->appliedSteer(), 1.0f);
  EXPECT_NEAR(controls->tiltNeedle->transform().localEulerAngles().z, 360.0f - controls->tiltNeedleDegrees, 0.5f)
      << "the needle leans full right with the keys";
  Input::Service().KeyChange(Key::D, false);
  Seconds(1.0f);
  // Upright may read as just over 0 or just under 360. Shifted by half a turn, both land near 180:
  // 359.9 + 180 = 539.9, which leaves 179.9.
  EXPECT_NEAR(std::fmod(controls->tiltNeedle->transform().localEulerAngles().z + 180.0f, 360.0f), 180.0f, 0.5f)
      << "and stands upright again when they let go";
}

TEST_F(DrivingControlsTest, HiddenControlsAskForNothing) {
  Style(true, false, false);
  Ui().PointerDown(1, Centre(throttle));
  Ui().PointerDown(2, Centre(left));
  Frames(1);
  ASSERT_EQ(OnScreen().throttle, 1.0f);
  // Only the canvas is switched off; its object stays active and both pointers stay down, so the
  // controls must notice by themselves that they no longer show.
  controls->gameObject()->GetComponent<Canvas>()->SetEnabled(false);
  Frames(2);
  EXPECT_TRUE(OnScreen().IsIdle());
  EXPECT_FALSE(throttle->isHeld());

  controls->gameObject()->GetComponent<Canvas>()->SetEnabled(true);
  // A new finger, because the hold of the first ended when the canvas went away.
  Ui().PointerDown(3, Centre(throttle));
  Frames(1);
  ASSERT_EQ(OnScreen().throttle, 1.0f);
  // The second way to stop showing: the style is switched off while the canvas stays on, again
  // with a finger on the throttle.
  Style(false, false, false);
  EXPECT_TRUE(OnScreen().IsIdle()) << "with the on-screen controls switched off";
}

TEST_F(DrivingControlsTest, TheCameraButtonAsksTheSwitcherForTheNextView) {
  ASSERT_EQ(carCamera->view(), CarCameraView::Chase);
  Ui().Tap(Centre(cameraButton), 1);
  Frames(1);
  // The press runs from the button's bound action through the controls to the switcher, which
  // passes over view 1.
  EXPECT_EQ(carCamera->view(), CarCameraView::FarChase);
}

TEST(TiltInputTest, AReadingTurnsIntoASteer) {
  struct Case {
    const char* name;
    glm::vec3 reading;
    float steer;
  };
  TiltInput tilt;
  const float k = 1.0f / (1.0f - tilt.deadZone);
  // The 1 in z tips the device slightly toward the player, which must not change the steer.
  auto turned = [](float degrees) {
    const float a = degrees * 3.14159265f / 180.0f;
    return glm::vec3(-std::sin(a) * kG, std::cos(a) * kG, 1.0f);
  };
  // One degree is 1/30 of the range and falls in the dead zone; 10 degrees is a third. At -170 the
  // x part is as small as at -10, so the angle must come from x and y together. Lying flat leaves
  // no direction to read, and a reading that is no number must give 0 instead of spreading on.
  const Case cases[] = {
      {"held upright", turned(0.0f), 0.0f},
      {"inside the dead zone", turned(1.0f), 0.0f},
      {"a third to the right", turned(10.0f), (1.0f / 3.0f - tilt.deadZone) * k},
      {"full right", turned(30.0f), 1.0f},
      {"past full left", turned(-80.0f), -1.0f},
      {"upside down to the left", turned(-170.0f), -1.0f},
      {"lying flat", {0.0f, 0.0f, kG}, 0.0f},
      {"no number", {std::numeric_limits<float>::quiet_NaN(), kG, 0.0f}, 0.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(tilt.SteerFromAcceleration(c.reading), c.steer, 1e-4f) << c.name;
  // Twice the position over the width, minus 1: 640 of 1280 gives 0. No dead zone shows at these
  // three points, as both ends and the middle map to themselves.
  EXPECT_EQ(tilt.SteerFromPointer(0.0f, 1280.0f), -1.0f);
  EXPECT_EQ(tilt.SteerFromPointer(640.0f, 1280.0f), 0.0f);
  EXPECT_EQ(tilt.SteerFromPointer(1280.0f, 1280.0f), 1.0f);
  EXPECT_EQ(tilt.SteerFromPointer(100.0f, 0.0f), 0.0f) << "a window of no width";
}

TEST(TiltInputTest, TheSensorsAxesFollowTheScreensOrientation) {
  // The device turned clockwise by 20 degrees as the player sees it, in each orientation:
  // the reading in the device's own (portrait) axes, and the steer it must give.
  TiltInput tilt;
  const float a = 20.0f * 3.14159265f / 180.0f;
  // What the reading has to be once it is in the screen's axes, whichever way the device is held.
  const glm::vec2 screen(-std::sin(a) * kG, std::cos(a) * kG);
  struct Case {
    ScreenOrientation orientation;
    glm::vec3 device;
  };
  // Each entry is that reading turned back into the device's axes. In Landscape the device gives
  // (y, -x), so the conversion has to return (-(-x), y) = (x, y) to restore it.
  const Case cases[] = {
      {ScreenOrientation::Portrait, {screen.x, screen.y, 0.0f}},
      {ScreenOrientation::Landscape, {screen.y, -screen.x, 0.0f}},
      {ScreenOrientation::LandscapeFlipped, {-screen.y, screen.x, 0.0f}},
      {ScreenOrientation::PortraitFlipped, {-screen.x, -screen.y, 0.0f}},
  };
  // 20 of 30 degrees is two thirds, then the dead zone is taken out; a wrong sign or swapped axes
  // in one orientation would give another steer.
  const float expected = (20.0f / 30.0f - tilt.deadZone) / (1.0f - tilt.deadZone);
  for (const Case& c : cases)
    EXPECT_NEAR(tilt.SteerFromAcceleration(ToScreenAxes(c.device, c.orientation)), expected, 1e-4f)
        << static_cast<int>(c.orientation);
}

}  // namespace
}  // namespace engine
