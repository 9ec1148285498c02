#include "engine/vehicle/VehicleDrivetrain.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kRadPerSecToRpm = 60.0f / (2.0f * 3.14159265358979f);
constexpr float kPedalDeadZone = 0.02f;
constexpr float kShiftPedal = 0.1f;  // a pedal pressed on purpose, not brushed
// Speed band below the limit over which the drive fades out, m/s.
constexpr float kGovernorBand = 1.0f;

}  // namespace

VehicleDrivetrain::VehicleDrivetrain(const VehicleTuning& tuning) : tuning_(tuning) {}

bool VehicleDrivetrain::KillOrStartEngine() {
  switch (state_) {
    case EngineState::Starting: return false;
    case EngineState::Running: state_ = EngineState::Off; return true;
    case EngineState::Off:
      state_ = EngineState::Starting;
      startTimer_ = tuning_.engineStartDuration;
      return true;
  }
  return false;
}

void VehicleDrivetrain::SetEngineRunning(bool running) {
  state_ = running ? EngineState::Running : EngineState::Off;
  startTimer_ = 0.0f;
  rpm_ = running ? tuning_.idleRpm : 0.0f;
}

float VehicleDrivetrain::Ratio() const {
  if (gear_ < 0) return tuning_.reverseRatio;
  const int index = std::clamp(gear_, 1, static_cast<int>(tuning_.gearRatios.size())) - 1;
  return tuning_.gearRatios[static_cast<size_t>(index)];
}

void VehicleDrivetrain::UpdateDirection(const VehicleInputs& pedals, float forwardSpeed, float dt) {
  // In drive the brake pedal is the one that, held at a standstill, asks for reverse; in
  // reverse it is the throttle that asks for drive.
  const float want = gear_ > 0 ? pedals.brake : pedals.throttle;
  const float other = gear_ > 0 ? pedals.throttle : pedals.brake;
  const bool asking = engineRunning() && std::fabs(forwardSpeed) < tuning_.standstillSpeed && want > kShiftPedal &&
                      other < kPedalDeadZone && !pedals.handbrake;
  if (!asking) {
    directionTimer_ = 0.0f;
    return;
  }
  directionTimer_ += dt;
  if (directionTimer_ + 1e-6f < tuning_.reverseEngageDelay) return;
  directionTimer_ = 0.0f;
  gear_ = gear_ > 0 ? -1 : 1;
  shiftTimer_ = 0.0f;
}

void VehicleDrivetrain::UpdateRpm(float wheelSpeed, float dt) {
  const float coupled = std::fabs(wheelSpeed) / tuning_.wheelRadius * Ratio() * tuning_.finalDrive * kRadPerSecToRpm;
  float target = 0.0f;
  switch (state_) {
    case EngineState::Off: target = 0.0f; break;
    case EngineState::Starting:
      target = 0.35f * tuning_.idleRpm;  // cranking
      break;
    case EngineState::Running:
      // Below the launch revs the clutch slips: the engine revs with the pedal.
      target = std::max(coupled, tuning_.idleRpm + go_ * (tuning_.launchRpm - tuning_.idleRpm));
      if (coupled >= tuning_.launchRpm) target = coupled;
      target = std::clamp(target, tuning_.idleRpm, tuning_.maxRpm);
      break;
  }
  rpm_ += (target - rpm_) * (1.0f - std::exp(-tuning_.rpmResponse * dt));

  // Automatic shifts from the revs the wheels impose.
  if (state_ != EngineState::Running || gear_ < 0 || shiftTimer_ > 0.0f) return;
  // A light foot shifts up early, as an automatic does; the floor keeps a gap to the
  // downshift so the gearbox never hunts.
  const float floor = std::min(tuning_.downshiftRpm + 800.0f, tuning_.upshiftRpm);
  const float upshift = floor + go_ * (tuning_.upshiftRpm - floor);
  const int top = static_cast<int>(tuning_.gearRatios.size());
  if (coupled > upshift && gear_ < top) {
    ++gear_;
    shiftTimer_ = tuning_.shiftTime;
  } else if (coupled < tuning_.downshiftRpm && gear_ > 1) {
    // Only down when the lower gear would not send the engine straight back up.
    const float lower = tuning_.gearRatios[static_cast<size_t>(gear_ - 2)];
    if (coupled / Ratio() * lower < upshift * 0.9f) {
      --gear_;
      shiftTimer_ = tuning_.shiftTime;
    }
  }
}

DrivetrainOutput VehicleDrivetrain::Step(const VehicleInputs& pedals, float forwardSpeed, float wheelSpeed, float dt) {
  if (state_ == EngineState::Starting) {
    startTimer_ -= dt;
    if (startTimer_ <= 0.0f) {
      state_ = EngineState::Running;
      startTimer_ = 0.0f;
    }
  }
  if (shiftTimer_ > 0.0f) shiftTimer_ = std::max(0.0f, shiftTimer_ - dt);

  UpdateDirection(pedals, forwardSpeed, dt);
  go_ = gear_ > 0 ? pedals.throttle : pedals.brake;
  stop_ = gear_ > 0 ? pedals.brake : pedals.throttle;
  if (go_ < kPedalDeadZone) go_ = 0.0f;
  if (stop_ < kPedalDeadZone) stop_ = 0.0f;
  UpdateRpm(wheelSpeed, dt);

  DrivetrainOutput out;
  const float direction = gear_ > 0 ? 1.0f : -1.0f;
  const float wheelGain = Ratio() * tuning_.finalDrive * tuning_.drivetrainEfficiency / tuning_.wheelRadius;
  if (engineRunning() && !shifting() && go_ > 0.0f) {
    const float limit = (gear_ > 0 ? tuning_.maxSpeedKmh : tuning_.maxReverseSpeedKmh) / 3.6f;
    const float along = forwardSpeed * direction;
    const float governor = std::clamp((limit - along) / kGovernorBand, 0.0f, 1.0f);
    out.driveForce = direction * TorqueAt(tuning_, rpm_) * go_ * wheelGain * governor;
  }
  if (engineRunning() && go_ == 0.0f) out.engineBrakeForce = tuning_.engineBrakeTorque * wheelGain;
  out.brakeForce = stop_ * tuning_.brakeForce;
  out.handbrake = pedals.handbrake;
  out.mayHold = go_ == 0.0f || !engineRunning();
  braking_ = stop_ > 0.0f || pedals.handbrake;
  return out;
}

}  // namespace engine
