// The vehicle package's plain parts: merging the drivers' requests, checking a tuning, the
// archetypes' geometry and the engine's start.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/vehicle/VehicleDrivetrain.h"
#include "engine/vehicle/VehicleInputs.h"
#include "engine/vehicle/VehicleTuning.h"

#include "VehicleTestRig.h"

namespace engine::test {
namespace {

TEST(VehicleInputs, TheMixerTakesTheStrongestRequestAndTheEngagedAutopilotAlone) {
  VehicleInputMixer mixer;
  // The values stand for throttle, brake, steer and handbrake, in that order.
  mixer.Set(VehicleInputSource::Device, {1.0f, 0.0f, 0.3f, false});
  mixer.Set(VehicleInputSource::OnScreen, {0.4f, 0.2f, -0.8f, true});
  mixer.Set(VehicleInputSource::Autopilot, {0.1f, 0.0f, 0.1f, false});
  // Each field is merged on its own: throttle is the larger of 1.0 and 0.4, brake the larger of
  // 0.0 and 0.2. Steering goes by magnitude and keeps its sign, so -0.8 beats 0.3, and one source
  // is enough for the handbrake.
  EXPECT_EQ(mixer.Merged(), (VehicleInputs{1.0f, 0.2f, -0.8f, true})) << "the autopilot counts only engaged";

  mixer.SetSourceEnabled(VehicleInputSource::OnScreen, false);
  EXPECT_EQ(mixer.Merged(), (VehicleInputs{1.0f, 0.0f, 0.3f, false}));

  // Once engaged, the autopilot replaces the others instead of competing with them: throttle is
  // 0.1 although the device still asks for 1.0.
  mixer.SetAutopilotEngaged(true);
  EXPECT_EQ(mixer.Merged(), (VehicleInputs{0.1f, 0.0f, 0.1f, false}));

  // Out of range and NaN requests are clamped; a cleared source asks for nothing.
  mixer.SetAutopilotEngaged(false);
  mixer.Set(VehicleInputSource::Device, {3.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), false});
  // Throttle 3 becomes 1, brake -1 becomes 0, and a NaN steer becomes straight ahead. Get already
  // returns the cleaned values, so they do not wait for the merge.
  EXPECT_EQ(mixer.Get(VehicleInputSource::Device), (VehicleInputs{1.0f, 0.0f, 0.0f, false}));
  mixer.Clear(VehicleInputSource::Device);
  // The autopilot and the on-screen source still hold requests here; the result is idle because
  // one is disengaged and the other disabled.
  EXPECT_TRUE(mixer.Merged().IsIdle());
}

TEST(VehicleTuning, CheckTuningNamesTheFieldThatCannotWork) {
  // `field` is text the error message must contain, and `spoil` breaks that one thing. The lambdas
  // capture nothing, so they convert to plain function pointers.
  struct Case {
    const char* field;
    void (*spoil)(VehicleTuning&);
  };
  const Case cases[] = {
      {"mass", [](VehicleTuning& t) { t.mass = 0.0f; }},
      {"gearRatios", [](VehicleTuning& t) { t.gearRatios.clear(); }},
      {"gearRatios", [](VehicleTuning& t) { t.gearRatios[1] = 0.0f; }},
      {"torqueCurve",
       [](VehicleTuning& t) {
         // The first column must rise from point to point; here it falls from 3000 to 2000.
         t.torqueCurve = {{3000.0f, 100.0f}, {2000.0f, 120.0f}};
       }},
      {"maxSteerAngle", [](VehicleTuning& t) { t.maxSteerAngle = 75.0f; }},
      {"highSpeedSteerAngle", [](VehicleTuning& t) { t.highSpeedSteerAngle = 40.0f; }},
      {"finite", [](VehicleTuning& t) { t.brakeForce = std::numeric_limits<float>::infinity(); }},
      {"centerOfMass", [](VehicleTuning& t) { t.centerOfMass.y = std::nanf(""); }},
  };
  // The untouched tuning has to pass, or the failures below would not show that the spoiled field
  // was the cause.
  EXPECT_EQ(CheckTuning(DefaultVehicleTuning()), "");
  for (const Case& c : cases) {
    // A fresh copy for each case keeps one fault from hiding the next.
    VehicleTuning t = DefaultVehicleTuning();
    c.spoil(t);
    EXPECT_NE(CheckTuning(t).find(c.field), std::string::npos) << CheckTuning(t);
  }
}

TEST(VehicleTuning, EveryRosterCarFitsItsBodyAndTurnsTightEnough) {
  for (const CarSpec& design : kCars) {
    SCOPED_TRACE(design.name);
    const VehicleTuning t = TuningFor(design);
    EXPECT_EQ(CheckTuning(t), "");
    EXPECT_FLOAT_EQ(t.wheelbase, design.wheelbase);
    // The wheels stand inside the body, front and rear overhangs both positive.
    const float front = t.axleCenterZ - 0.5f * t.wheelbase, rear = t.axleCenterZ + 0.5f * t.wheelbase;
    // Forward is -Z, so the nose is at -length / 2. For the sedan, 4.65 m long, the front axle
    // must lie behind z = -1.925 and the rear axle ahead of +1.925.
    EXPECT_GT(front, -0.5f * design.length + 0.4f);
    EXPECT_LT(rear, 0.5f * design.length - 0.4f);
    // Track plus one wheel width is the distance between the outer faces of the two front wheels.
    EXPECT_LT(t.frontTrack + t.wheelWidth, design.width);
    // The centre of mass between the axles, nearer the front, low in the body.
    EXPECT_GT(t.centerOfMass.z, front);
    // Smaller z is nearer the front, so the centre of mass may lie at most 1 cm behind the
    // midpoint between the axles.
    EXPECT_LT(t.centerOfMass.z, t.axleCenterZ + 0.01f);
    EXPECT_LT(t.centerOfMass.y, 0.45f * design.height + 1e-4f);
    EXPECT_LE(MinTurningRadius(t), 6.5f);
    // Nearly the full angle is there at low speed, and it must have dropped well below that by 60.
    EXPECT_NEAR(SteerLimitDegrees(t, 5.0f), 35.0f, 0.5f);
    EXPECT_LT(SteerLimitDegrees(t, 60.0f), 20.0f);
  }
}

TEST(VehicleDrivetrain, StartingTakesItsTimeAndIgnoresTogglesMeanwhile) {
  VehicleDrivetrain d(DefaultVehicleTuning());
  const VehicleInputs throttle{1.0f, 0.0f, 0.0f, false};
  EXPECT_EQ(d.Step(throttle, 0.0f, 0.0f, 0.01f).driveForce, 0.0f) << "engine off";
  // The first call begins the start and returns true; the second comes while the engine is
  // starting, returns false and must not cancel it.
  EXPECT_TRUE(d.KillOrStartEngine());
  EXPECT_FALSE(d.KillOrStartEngine());
  // 95 steps of 0.01 s make 0.95 s, still starting; the 6 after them bring it to 1.01 s, running.
  // The gap around one second leaves room for rounding in the summed time.
  for (int i = 0; i < 95; ++i) EXPECT_EQ(d.Step(throttle, 0.0f, 0.0f, 0.01f).driveForce, 0.0f);
  EXPECT_EQ(d.engineState(), EngineState::Starting);
  for (int i = 0; i < 6; ++i) d.Step(throttle, 0.0f, 0.0f, 0.01f);
  EXPECT_EQ(d.engineState(), EngineState::Running);
  EXPECT_GT(d.Step(throttle, 0.0f, 0.0f, 0.01f).driveForce, 1000.0f);
  EXPECT_TRUE(d.KillOrStartEngine());
  EXPECT_EQ(d.engineState(), EngineState::Off);
}

TEST(VehicleDrivetrain, ShiftsUpWithSpeedAndDownAgainWithoutHunting) {
  const VehicleTuning t = DefaultVehicleTuning();
  VehicleDrivetrain d(t);
  // Skips the starting time, so the first step can already drive.
  d.SetEngineRunning(true);
  const VehicleInputs throttle{1.0f, 0.0f, 0.0f, false};
  int gear = 1, shifts = 0;
  // Speed rising to 40 m/s (top gear) and falling back, 1 m/s per second.
  for (int i = 0; i <= 8000; ++i) {
    // Step 4000 gives 40 m/s, step 6000 is back at 20 and step 8000 at 0. The throttle stays full
    // on the way down too, so the downshifts here come from speed alone.
    const float v = i <= 4000 ? i * 0.01f : (8000 - i) * 0.01f;
    d.Step(throttle, v, v, 0.01f);
    if (d.gear() != gear) {
      ++shifts;
      // Gears are taken one at a time, which the count at the end relies on.
      EXPECT_EQ(std::abs(d.gear() - gear), 1);
      gear = d.gear();
    }
    EXPECT_LE(d.rpm(), t.maxRpm + 1.0f);
  }
  EXPECT_EQ(gear, 1);
  // Five ratios would give 4 shifts up and 4 down, 8 in all. A gearbox that wavers around a shift
  // point would count more.
  EXPECT_EQ(shifts, 2 * (static_cast<int>(t.gearRatios.size()) - 1)) << "one shift up and one down per gear";
}

}  // namespace
}  // namespace engine::test
