// The vehicle controller on a car object in a running engine: keyboard driving, the engine
// toggle and its sounds, lamps, headlights, exhausts, wheel models and the control switches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/vehicle/RaycastCar.h"
#include "engine/vehicle/SteeringRamp.h"
#include "engine/vehicle/VehicleController.h"

#include "EngineTestFixture.h"
#include "VehicleTestRig.h"

namespace engine::test {
namespace {

// Runs a whole car in a live engine and checks what the controller makes of its input. SetUp gives
// each test a fresh ground and car, fits it with wheel models, lamps, a headlight and an exhaust,
// and keeps plain pointers to those parts. Tests then press keys or call SetInputs, let time pass
// with Frames or Seconds, and read the controller, the simulated car and the scene objects. The
// steering tests add a stopwatch to the same fixture, while the ramp test steps a SteeringRamp
// directly and needs no engine.
class VehicleControllerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Frames(1);
    CreateGround();
    controller = CreateCar(kCars[1]);
    car = controller->gameObject();
    // The order matters: index 0 is used as the front left and 3 as the rear right, matching the
    // wheel indices of the simulated car.
    const char* names[] = {"wheel FL", "wheel FR", "wheel RL", "wheel RR"};
    for (int i = 0; i < 4; ++i)
      controller->wheelModels[static_cast<size_t>(i)] = GameObject::Create(names[i], &car->transform());

    brakeLamp = Lamp("brake lamp");
    reverseLamp = Lamp("reverse lamp");
    controller->brakeLights = {brakeLamp};
    controller->reverseLights = {reverseLamp};
    GameObject* head = GameObject::Create("headlight", &car->transform());
    headLight = head->AddComponent<Light>(LightType::Spot);
    // The lens is never handed to the controller; it shares the headlight's object, and the lamp
    // test expects it to switch together with the light.
    headLens = head->AddComponent<MeshRenderer>();
    controller->headLights = {headLight};
    GameObject* pipe = GameObject::Create("exhaust", &car->transform());
    exhaust = pipe->AddComponent<ParticleSystem>();
    // Serves as the idle rate. The controller overwrites emissionRate once frames run, with 0
    // while the engine is off, so the value has to be in place before that.
    exhaust->emissionRate = 8.0f;
    controller->exhausts = {exhaust};
    Frames(2);
  }

  // Parents the lamp to the car, so car must be set first. It gets both a light and a renderer
  // because Lit reads both.
  GameObject* Lamp(const char* name) {
    GameObject* lamp = GameObject::Create(name, &car->transform());
    lamp->AddComponent<Light>(LightType::Point);
    lamp->AddComponent<MeshRenderer>();
    return lamp;
  }
  // Takes only objects that have both components, as neither pointer is checked. False means at
  // least one of the two is off, not necessarily both.
  static bool Lit(GameObject* lamp) {
    return lamp->GetComponent<Light>()->isOn() && lamp->GetComponent<MeshRenderer>()->enabled;
  }
  // A key stays down over the following frames until it is sent again with false.
  static void Key(Key key, bool down) { Input::Service().KeyChange(key, down); }
  glm::vec3 Position() const { return car->transform().position(); }
  // The body's speed along the car's heading as the physics left it, m/s.
  float ForwardVelocity() const {
    // The projection leaves out sideways sliding and is negative when the car rolls backwards.
    return glm::dot(car->GetComponent<Rigidbody>()->velocity(), car->transform().forward());
  }

  GameObject* car = nullptr;
  VehicleController* controller = nullptr;
  GameObject* brakeLamp = nullptr;
  GameObject* reverseLamp = nullptr;
  Light* headLight = nullptr;
  MeshRenderer* headLens = nullptr;
  ParticleSystem* exhaust = nullptr;
};

TEST_F(VehicleControllerTest, TheKeyboardDrivesForwardBacksUpAndSteers) {
  controller->SetEngineRunning(true);
  Key(Key::W, true);
  Seconds(2.0f);
  EXPECT_GT(controller->speedKmh(), 10.0f);
  EXPECT_LT(Position().z, -3.0f) << "forward is -Z";
  Key(Key::W, false);

  // Down brakes, then at a standstill engages reverse and backs up.
  Key(Key::Down, true);
  // Long enough for both phases: losing the forward speed first, then picking up speed in reverse,
  // which is gear -1.
  Seconds(4.0f);
  EXPECT_EQ(controller->gear(), -1);
  EXPECT_LT(controller->speedKmh(), -5.0f);
  Key(Key::Down, false);

  // Stops the reversing car, so that the turn below starts from rest.
  Key(Key::Space, true);
  Seconds(2.0f);
  EXPECT_NEAR(controller->speedKmh(), 0.0f, 0.1f);
  Key(Key::Space, false);

  // Up and A instead of W and Left, so that the arrow and letter keys are both exercised.
  Key(Key::Up, true);
  Key(Key::A, true);
  Seconds(3.0f);
  // The steer angle is positive to the left, the opposite of the steer input, where left is
  // negative.
  EXPECT_GT(controller->car()->steerAngleDegrees(), 20.0f) << "A steers left";
  const glm::vec3 heading = car->transform().forward();
  // The car starts out facing -Z, so a left turn swings the heading towards -X. A value of -0.2
  // corresponds to about 12 degrees of turn.
  EXPECT_LT(heading.x, -0.2f) << "and the car turned left";
}

TEST_F(VehicleControllerTest, TheEngineTogglesButNotWhileItStartsAndOnlyARunningEngineDrives) {
  ASSERT_EQ(controller->engineState(), EngineState::Off);
  // The values are throttle, brake and steer, then a flag left false throughout. They hold until
  // replaced or cleared, so this full throttle is still applied when the engine runs later in the
  // test.
  controller->SetInputs(VehicleInputSource::OnScreen, {1.0f, 0.0f, 0.0f, false});
  Seconds(1.0f);
  EXPECT_LT(glm::length(Position()), 0.01f) << "throttle with the engine off";

  controller->KillOrStartEngine();
  EXPECT_EQ(controller->engineState(), EngineState::Starting);
  Frames(1);
  // The clip may still be loading after one frame, so waiting for it counts as having started the
  // sound.
  EXPECT_TRUE(controller->engineStartSound->isPlaying() || controller->engineStartSound->isWaitingForClip());
  Seconds(0.5f);
  controller->KillOrStartEngine();  // ignored: still cranking
  EXPECT_EQ(controller->engineState(), EngineState::Starting);
  EXPECT_LT(glm::length(Position()), 0.01f);
  // With the half second before, about 1.1 seconds have passed since the start, which must be
  // enough to finish cranking.
  Seconds(0.6f);
  EXPECT_EQ(controller->engineState(), EngineState::Running);

  // No new input is needed: the throttle set at the top of the test now takes hold.
  Seconds(1.5f);
  EXPECT_GT(controller->speedKmh(), 5.0f);
  EXPECT_TRUE(controller->engineSound->loop());
  EXPECT_GT(controller->engineSound->pitch(), controller->tuning.enginePitchIdle + 0.1f) << "revs up with the throttle";

  controller->KillOrStartEngine();
  EXPECT_EQ(controller->engineState(), EngineState::Off);
  Frames(1);
  EXPECT_FALSE(controller->engineSound->isPlaying());
}

TEST_F(VehicleControllerTest, LampsLightWhileBrakingAndInReverseAndHeadlightsFollowTheSwitch) {
  controller->SetEngineRunning(true);
  Frames(2);
  EXPECT_FALSE(Lit(brakeLamp));
  EXPECT_FALSE(Lit(reverseLamp));

  // The car is at rest, yet the pedal first counts as a brake. Only when it is held on does the
  // car change to reverse, which is why the lamps are checked after two frames and again after a
  // second.
  controller->SetInputs(VehicleInputSource::OnScreen, {0.0f, 1.0f, 0.0f, false});
  Frames(2);
  EXPECT_TRUE(Lit(brakeLamp));
  EXPECT_FALSE(Lit(reverseLamp));
  Seconds(1.0f);
  EXPECT_TRUE(Lit(reverseLamp)) << "held at a standstill: reverse";
  EXPECT_FALSE(Lit(brakeLamp)) << "in reverse the brake pedal drives";

  // The game switches lamps off by deactivating them: they stay dark.
  reverseLamp->SetActive(false);
  // The brake pedal is still held in reverse, so a controller that switched the lamp back on would
  // show it here.
  Frames(2);
  EXPECT_FALSE(reverseLamp->GetComponent<Light>()->isOn());

  EXPECT_FALSE(headLight->isOn());
  controller->headLightsOn = true;
  Frames(1);
  EXPECT_TRUE(headLight->isOn());
  EXPECT_TRUE(headLens->enabled);
  controller->headLightsOn = false;
  Frames(1);
  EXPECT_FALSE(headLight->isOn());
  EXPECT_FALSE(headLens->enabled);
}

TEST_F(VehicleControllerTest, ExhaustsPuffWithTheThrottleAndNotWithTheEngineOff) {
  Frames(1);
  EXPECT_EQ(exhaust->emissionRate, 0.0f);
  controller->SetEngineRunning(true);
  Frames(1);
  // Idling without throttle gives back exactly the rate set in SetUp; full throttle must then
  // bring more than three times that.
  EXPECT_FLOAT_EQ(exhaust->emissionRate, 8.0f);
  controller->SetInputs(VehicleInputSource::OnScreen, {1.0f, 0.0f, 0.0f, false});
  Seconds(1.0f);
  EXPECT_GT(exhaust->emissionRate, 24.0f);
}

TEST_F(VehicleControllerTest, WheelModelsRollWithTheDistanceAndTheFrontOnesSteer) {
  controller->SetEngineRunning(true);
  GameObject* frontLeft = controller->wheelModels[0].get();
  GameObject* rearRight = controller->wheelModels[3].get();
  Frames(2);
  // Standing: the wheels sit where the tuning puts them.
  const VehicleTuning& t = controller->tuning;
  // In the car's own space +X is right and +Z is back, so the rear right wheel lies half a track
  // to the right and half a wheelbase behind the axle centre.
  const glm::vec3 rest = rearRight->transform().localPosition();
  EXPECT_NEAR(rest.x, 0.5f * t.rearTrack, 1e-3f);
  EXPECT_NEAR(rest.y, t.wheelCenterHeight, 0.01f);
  EXPECT_NEAR(rest.z, t.axleCenterZ + 0.5f * t.wheelbase, 1e-3f);

  controller->SetInputs(VehicleInputSource::OnScreen, {0.4f, 0.0f, -1.0f, false});
  Seconds(1.0f);
  // A wheel turned left: its axle swings its right end forwards (-Z), whatever its roll.
  const glm::vec3 axle =
      glm::inverse(car->transform().rotation()) * frontLeft->transform().rotation() * glm::vec3(1, 0, 0);
  // Turning left by an angle a takes the axle from (1, 0, 0) to (cos a, 0, -sin a), so -0.4 asks
  // for about 24 degrees. Rolling turns the wheel about this same axle and leaves it unchanged.
  EXPECT_LT(axle.z, -0.4f);
  const float inner = controller->car()->wheel(0).steerAngle, outer = controller->car()->wheel(1).steerAngle;
  EXPECT_GT(inner, outer) << "Ackermann: the inner wheel turns more";

  // Two seconds with the wheel straight let the car stop turning, since the distance below is
  // measured as a straight line.
  controller->SetInputs(VehicleInputSource::OnScreen, {0.3f, 0.0f, 0.0f, false});
  Seconds(2.0f);
  const float before = controller->car()->wheel(3).spinAngle;
  const glm::vec3 a = rearRight->transform().position();
  Frames(3);
  const float travelled = glm::length(rearRight->transform().position() - a);
  // The remainder keeps the difference within half a turn either way, so a wrapped angle does no
  // harm: from 6.2 to 0.3 gives about 0.38, not -5.9. This holds as long as the wheel turns less
  // than half a turn in the three frames.
  const float turned = std::remainder(controller->car()->wheel(3).spinAngle - before, 6.2831853f);
  EXPECT_NEAR(turned * t.wheelRadius, travelled, 0.02f * travelled + 1e-3f);
  const glm::vec3 up =
      glm::inverse(car->transform().rotation()) * rearRight->transform().rotation() * glm::vec3(0, 1, 0);
  // Rolled forwards by s, the wheel's top (0, 1, 0) becomes (0, cos s, -sin s), so this atan2
  // returns s. The spin angle is brought into the same range of half a turn either way before
  // comparing.
  EXPECT_NEAR(std::atan2(-up.z, up.y), std::remainder(controller->car()->wheel(3).spinAngle, 6.2831853f), 1e-3f)
      << "rolling forwards turns the wheel's top towards the front";
}

TEST_F(VehicleControllerTest, ACarPlacedAtALevelStartStandsThereAtOnce) {
  controller->SetEngineRunning(true);
  // Gets the car moving and turning first, so that the placing has some motion to cancel.
  controller->SetInputs(VehicleInputSource::OnScreen, {0.6f, 0.0f, 0.4f, false});
  Seconds(2.0f);
  // Otherwise the throttle would stay on and drive the car away from its new place.
  controller->ClearInputs(VehicleInputSource::OnScreen);
  // As the level start does: move the root, stop the body.
  car->transform().SetPosition({20.0f, 0.0f, 30.0f});
  car->transform().SetEulerAngles({0.0f, 135.0f, 0.0f});
  Rigidbody* rb = car->GetComponent<Rigidbody>();
  rb->SetVelocity(glm::vec3(0.0f));
  rb->SetAngularVelocity(glm::vec3(0.0f));
  // Both start beyond any real height, so the first frame sets them.
  float low = 1e9f, high = -1e9f;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    low = std::min(low, Position().y);
    high = std::max(high, Position().y);
  }
  EXPECT_LT(high - low, 0.01f) << "m of bounce after the placing";
  const glm::vec3 p = Position();
  // Checked after the sixty frames, so slow creeping away from the spot would fail as well as a
  // wrong placing.
  EXPECT_NEAR(p.x, 20.0f, 0.02f);
  EXPECT_NEAR(p.z, 30.0f, 0.02f);
  EXPECT_NEAR(car->transform().eulerAngles().y, 135.0f, 0.5f);
  EXPECT_TRUE(controller->car()->holding());
}

TEST_F(VehicleControllerTest, EachControlStyleSetsWhatTheOnScreenControlsShowAndHear) {
  struct Style {
    bool mobile, wheel, tilt;
    OnScreenSteering steering;
  };
  for (const Style s :
       {Style{true, true, false, OnScreenSteering::SteeringWheel}, Style{true, false, false, OnScreenSteering::Buttons},
        Style{true, false, true, OnScreenSteering::Tilt}, Style{false, true, false, OnScreenSteering::None}}) {
    // The last style has the wheel switched on but mobile controls off, and must still show
    // nothing.
    controller->mobileControls = s.mobile;
    controller->steeringWheelControl = s.wheel;
    controller->tiltSteering = s.tilt;
    EXPECT_EQ(controller->onScreenSteering(), s.steering);
    controller->steeringWheelTexture = nullptr;
    EXPECT_FALSE(controller->ShowsSteeringWheel()) << "no picture, no wheel";
    // An empty texture will do: what counts is that one is set.
    controller->steeringWheelTexture = std::make_shared<Texture>();
    EXPECT_EQ(controller->ShowsSteeringWheel(), s.steering == OnScreenSteering::SteeringWheel);

    controller->SetInputs(VehicleInputSource::OnScreen, {0.0f, 0.0f, 0.7f, false});
    // Read without a frame in between, so SetInputs must update the car's request straight away.
    EXPECT_EQ(controller->car()->request().steer, s.mobile ? 0.7f : 0.0f)
        << "on-screen input only with mobile controls";
    controller->ClearInputs(VehicleInputSource::OnScreen);
  }

  // The keyboard works next to the on-screen controls; an engaged autopilot drives alone.
  controller->mobileControls = true;
  controller->SetInputs(VehicleInputSource::OnScreen, {0.0f, 0.0f, -0.5f, false});
  Key(Key::W, true);
  Frames(1);
  EXPECT_EQ(controller->car()->request().throttle, 1.0f);
  // The two sources are combined: throttle from the key, steering from the on-screen controls.
  EXPECT_EQ(controller->car()->request().steer, -0.5f);
  controller->SetAutopilotEngaged(true);
  controller->SetInputs(VehicleInputSource::Autopilot, {0.0f, 0.3f, 0.2f, false});
  Frames(1);
  // W is still held and the on-screen steer still set, yet neither may show in the request.
  EXPECT_EQ(controller->car()->request(), (VehicleInputs{0.0f, 0.3f, 0.2f, false}));
}

// Input that arrives before a frame drives that frame's physics steps, not the next frame's:
// the car picks up speed in the frame the pedal goes down and lets go in the frame it comes up.
TEST_F(VehicleControllerTest, TheFramesInputActsInTheSameFramesPhysics) {
  struct Source {
    const char* name;
    std::function<void(bool)> press;
  };
  const Source sources[] = {
      {"keyboard", [](bool down) { Key(Key::W, down); }},
      {"gamepad",
       [](bool down) {
         Input::Service().GamepadConnected(true);
         Input::Service().GamepadAxisChange(GamepadAxis::TriggerRight, down ? 1.0f : 0.0f);
       }},
  };
  // Pedals that go down and up at once, so one frame's steps show the press.
  VehicleTuning instant = controller->tuning;
  instant.throttleRate = instant.pedalReleaseRate = 1000.0f;
  controller->ApplyTuning(instant);
  controller->SetEngineRunning(true);
  for (const Source& source : sources) {
    SCOPED_TRACE(source.name);
    Seconds(3.0f);  // at rest again after the previous source
    RaycastCar& simulated = *controller->car();
    ASSERT_NEAR(simulated.forwardSpeed(), 0.0f, 0.01f);
    ASSERT_EQ(simulated.drivetrain().goPedal(), 0.0f);

    source.press(true);
    Frames(1);
    EXPECT_EQ(simulated.drivetrain().goPedal(), 1.0f) << "the pedal is down in the frame it was pressed";
    // Read from the body after the frame, so input that arrived one frame late would leave this
    // near zero.
    EXPECT_GT(ForwardVelocity(), 0.03f) << "and the car pulls away in that frame's steps";
    Seconds(0.5f);

    const float speed = ForwardVelocity();
    source.press(false);
    Frames(1);
    EXPECT_EQ(simulated.drivetrain().goPedal(), 0.0f) << "let go in the frame it was released";
    // Equal is allowed because the car may simply coast.
    EXPECT_LE(ForwardVelocity(), speed) << "so that frame's steps no longer speed it up";
    Key(Key::Space, true);  // the handbrake brings it back to rest
    Seconds(2.0f);
    Key(Key::Space, false);
  }
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

// Adds timing to the car fixture. Unless a test starts the engine, the car stands still and only
// the steering moves.
class SteeringTest : public VehicleControllerTest {
 protected:
  // Seconds of frames until `done` holds; past `limit` when it never does.
  static float SecondsUntil(const std::function<bool()>& done, float limit = 5.0f) {
    // Checks after each frame, so the shortest answer is 1/60 s even if the condition already
    // held. With the default limit it gives up after 300 frames and returns 6, which fails an
    // upper bound instead of passing as a slow result.
    for (int frame = 1; frame <= static_cast<int>(limit * 60.0f); ++frame) {
      Frames(1);
      if (done()) return static_cast<float>(frame) / 60.0f;
    }
    return limit + 1.0f;
  }
};

// The keys turn the wheel in gradually (fine parking), let it go quickly, and the autopilot's
// steering is not slowed by any of it.
TEST_F(SteeringTest, KeySteeringTurnsInOverAboutSevenTenthsAndReturnsFaster) {
  auto steer = [this] { return controller->appliedSteer(); };
  Key(Key::D, true);
  const float toFullRight = SecondsUntil([&] { return steer() >= 0.999f; });
  Key(Key::D, false);
  // An exact zero is reached because the steering lands on the requested value rather than only
  // approaching it.
  const float backToCentre = SecondsUntil([&] { return steer() == 0.0f; });
  Key(Key::Left, true);
  const float toFullLeft = SecondsUntil([&] { return steer() <= -0.999f; });
  // Left is still down from the step before.
  Key(Key::Right, true);  // both held: straight ahead
  const float bothKeys = SecondsUntil([&] { return steer() == 0.0f; });
  Key(Key::Left, false);
  Key(Key::Right, false);
  // Half a second with no keys, so that the autopilot starts from a centred wheel.
  Frames(30);

  struct Case {
    const char* name;
    float seconds, atLeast, atMost;
  };
  const Case cases[] = {
      {"centre to full right", toFullRight, 0.6f, 0.8f},
      {"full right back to centre", backToCentre, 0.1f, 0.35f},
      {"centre to full left", toFullLeft, 0.6f, 0.8f},
      {"both keys: back to centre", bothKeys, 0.1f, 0.35f},
  };
  for (const Case& c : cases) {
    EXPECT_GE(c.seconds, c.atLeast) << c.name;
    EXPECT_LE(c.seconds, c.atMost) << c.name;
  }

  controller->SetAutopilotEngaged(true);
  controller->SetInputs(VehicleInputSource::Autopilot, {0.0f, 0.0f, 1.0f, false});
  // The limit lies below the 0.6 s that the keys need at the very least, so steering slowed by the
  // key ramp would fail.
  EXPECT_LE(SecondsUntil([&] { return steer() >= 0.999f; }), 0.4f) << "the autopilot steers as it asks";
}

// The same short tap on a key moves the wheel far less at 50 km/h than standing still.
TEST_F(SteeringTest, AtSpeedAKeyTapTurnsTheWheelLess) {
  // Holds the key for 9 frames, 0.15 s, and keeps watching for 30 more in case the wheel peaks
  // after the release. Those frames also let it return to centre. At about 0.7 s to full lock, a
  // standing tap reaches roughly 0.15 / 0.7 = 0.21.
  auto tapPeak = [this] {
    float peak = 0.0f;
    Key(Key::D, true);
    for (int i = 0; i < 9; ++i) {
      Frames(1);
      peak = std::max(peak, controller->appliedSteer());
    }
    Key(Key::D, false);
    for (int i = 0; i < 30; ++i) {
      Frames(1);
      peak = std::max(peak, controller->appliedSteer());
    }
    return peak;
  };
  const float standing = tapPeak();
  controller->SetEngineRunning(true);
  Key(Key::W, true);
  // On a timeout SecondsUntil returns 16, so the test stops here rather than measuring a tap at
  // too low a speed.
  ASSERT_LE(SecondsUntil([this] { return controller->speedKmh() >= 50.0f; }, 15.0f), 15.0f);
  const float atSpeed = tapPeak();
  Key(Key::W, false);
  EXPECT_GT(standing, 0.2f);
  EXPECT_GT(atSpeed, 0.0f);
  EXPECT_LT(atSpeed, 0.55f * standing);
}

TEST(SteeringRampTest, TurnInSlowsWithSpeedButTheReturnDoesNot) {
  struct Case {
    const char* name;
    float speedKmh, from, request, seconds;
  };
  SteeringRamp defaults;
  // The speed factor scales the turning rate, so the time is divided by it: a factor of one half
  // would double the time to full lock.
  const float at50 = defaults.lockSeconds / defaults.SpeedFactor(50.0f);
  // Going from lock to lock takes the sum of two times: the quick return to centre, then the
  // slower turn-in on the other side.
  const Case cases[] = {
      {"standing: centre to full lock", 0.0f, 0.0f, 1.0f, defaults.lockSeconds},
      {"standing: full lock to centre", 0.0f, 1.0f, 0.0f, defaults.centreSeconds},
      {"standing: lock to lock", 0.0f, -1.0f, 1.0f, defaults.centreSeconds + defaults.lockSeconds},
      {"walking pace is as standing", 6.0f, 0.0f, -1.0f, defaults.lockSeconds},
      {"50 km/h: centre to full lock", 50.0f, 0.0f, 1.0f, at50},
      {"50 km/h backwards likewise", -50.0f, 0.0f, 1.0f, at50},
      {"fastest: centre to full lock", 120.0f, 0.0f, 1.0f, defaults.lockSeconds / defaults.slowestFactor},
      {"50 km/h: full lock to centre", 50.0f, 1.0f, 0.0f, defaults.centreSeconds},
      {"half lock to full", 0.0f, 0.5f, 1.0f, 0.5f * defaults.lockSeconds},
  };
  EXPECT_GT(at50, 1.2f) << "at 50 km/h the wheel turns in at well under the standing rate";
  for (const Case& c : cases) {
    SteeringRamp ramp;
    // Get to `from` the way a driver would.
    while (std::fabs(ramp.value() - c.from) > 1e-6f) ramp.Step(c.from, 0.0f, 1.0f / 120.0f);
    float t = 0.0f;
    // The time limit turns a ramp that never arrives into a failed expectation instead of an
    // endless loop. The tolerance below equals ten of these 1 ms steps.
    while (ramp.value() != c.request && t < 10.0f) {
      ramp.Step(c.request, c.speedKmh, 1.0f / 1000.0f);
      t += 1.0f / 1000.0f;
    }
    EXPECT_NEAR(t, c.seconds, 0.01f) << c.name;
  }
  SteeringRamp ramp;
  // A NaN request leaves a fresh ramp at centre, and the next check relies on it still being
  // there.
  EXPECT_EQ(ramp.Step(std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.1f), 0.0f);
  EXPECT_EQ(ramp.Step(1.0f, 0.0f, 0.0f), 0.0f) << "no time, no turn (paused)";
}

}  // namespace
}  // namespace engine::test
