// VehicleDrivetrain: the engine, the automatic gearbox and the pedals' meaning, with no
// physics of its own. Each fixed step it takes the pedals and the car's speed and says what
// the wheels should do: a driving force, how hard the brakes may hold, whether the car may
// be held where it stands.
//
// - The engine is Off, Starting (for engineStartDuration, while its start sound plays) or
//   Running. KillOrStartEngine() stops a running engine, starts a stopped one and does
//   nothing while it is starting.
// - Automatic gearbox: gears 1..n up and down by the revs; gear -1 is reverse. Holding the
//   stop pedal at a standstill for reverseEngageDelay engages reverse; in reverse, brake is
//   the pedal that drives (backwards) and throttle the one that stops; holding throttle at a
//   standstill in reverse engages drive again. The gear only changes while the engine runs.
#pragma once

#include "engine/vehicle/VehicleInputs.h"
#include "engine/vehicle/VehicleTuning.h"

namespace engine {

enum class EngineState { Off, Starting, Running };

struct DrivetrainOutput {
  float driveForce = 0.0f;        // N along the car's forward (negative: backwards), driven wheels
  float brakeForce = 0.0f;        // N, friction brakes, all wheels together
  float engineBrakeForce = 0.0f;  // N, engine drag on the driven wheels with the pedal up
  bool handbrake = false;
  bool mayHold = false;  // nothing asks the car to move: at a standstill it is held
};

class VehicleDrivetrain {
 public:
  explicit VehicleDrivetrain(const VehicleTuning& tuning);
  void SetTuning(const VehicleTuning& tuning) { tuning_ = tuning; }
  const VehicleTuning& tuning() const { return tuning_; }

  // Returns false when the request was ignored (the engine is starting).
  bool KillOrStartEngine();
  // At once, without cranking: a scene that begins with the engine running or stopped.
  void SetEngineRunning(bool running);
  EngineState engineState() const { return state_; }
  bool engineRunning() const { return state_ == EngineState::Running; }

  // forwardSpeed: m/s along the car's forward; wheelSpeed: the driven wheels' rolling
  // speed in m/s (signed the same way).
  DrivetrainOutput Step(const VehicleInputs& pedals, float forwardSpeed, float wheelSpeed, float dt);

  float rpm() const { return rpm_; }
  int gear() const { return gear_; }  // -1 reverse, 1..n forward
  bool reversing() const { return gear_ < 0; }
  bool shifting() const { return shiftTimer_ > 0.0f; }
  bool braking() const { return braking_; }  // the stop pedal or the handbrake is applied
  float goPedal() const { return go_; }      // the pedal that drives, in this gear
  float stopPedal() const { return stop_; }  // the pedal that brakes, in this gear

 private:
  float Ratio() const;
  void UpdateDirection(const VehicleInputs& pedals, float forwardSpeed, float dt);
  void UpdateRpm(float wheelSpeed, float dt);

  VehicleTuning tuning_;
  EngineState state_ = EngineState::Off;
  float startTimer_ = 0.0f;
  float rpm_ = 0.0f;
  int gear_ = 1;
  float shiftTimer_ = 0.0f;
  float directionTimer_ = 0.0f;
  float go_ = 0.0f;
  float stop_ = 0.0f;
  bool braking_ = false;
};

}  // namespace engine
