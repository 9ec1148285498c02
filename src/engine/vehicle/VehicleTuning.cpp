/*
 * Builds the sets of numbers that describe kinds of car, refits a set to a body of a given size,
 * reports the first rule a set breaks, and derives steering, torque and suspension figures from
 * it. Each preset starts from the struct's defaults and overrides some of them, so changing a
 * default also changes the presets that leave it alone. Forward is -z in the car's space, so the
 * rear axle has the larger z. The centre of mass is placed from the wheelbase and axleCenterZ,
 * which must therefore be final before that step. The functions keep no state between calls.
 */
#include "engine/vehicle/VehicleTuning.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Lever rule: the front axle's share of the weight is the distance from the rear axle forward to
// the centre of mass, divided by the wheelbase. The clamp keeps some weight on both axles even
// when the centre of mass lies beyond one of them. The wheelbase must not be 0.
float FrontWeightShare(const VehicleTuning& t) {
  const float rearZ = t.axleCenterZ + 0.5f * t.wheelbase;
  return std::clamp((rearZ - t.centerOfMass.z) / t.wheelbase, 0.05f, 0.95f);
}

// Puts the centre of mass where the front axle carries `share` of the weight.
void SetFrontWeightShare(VehicleTuning& t, float share) {
  const float rearZ = t.axleCenterZ + 0.5f * t.wheelbase;
  // With a wheelbase of 2.50 and a share of 0.61 this is 1.525 m ahead of the rear axle, or 0.275
  // m ahead of the midpoint between the axles.
  t.centerOfMass.z = rearZ - share * t.wheelbase;
}

bool Finite(float v) { return std::isfinite(v); }
bool Finite(const glm::vec3& v) { return Finite(v.x) && Finite(v.y) && Finite(v.z); }

}  // namespace

VehicleTuning DefaultVehicleTuning() { return VehicleTuning{}; }

VehicleTuning CompactCarTuning() {
  VehicleTuning t;
  t.mass = 1150.0f;
  t.wheelbase = 2.50f;
  // Equal radius and centre height put the bottom of the wheel at height 0 in the car's space; the
  // other presets and FitToBody keep this too.
  t.wheelRadius = t.wheelCenterHeight = 0.30f;
  t.wheelWidth = 0.19f;
  t.centerOfMass.y = 0.50f;
  // Must follow the wheelbase: setting that afterwards would move the rear axle and change the
  // share.
  SetFrontWeightShare(t, 0.61f);
  t.dragArea = 0.62f;
  t.torqueCurve = {{1000.0f, 120.0f}, {2500.0f, 150.0f}, {4000.0f, 160.0f}, {5500.0f, 145.0f}, {6500.0f, 120.0f}};
  t.gearRatios = {3.45f, 2.00f, 1.36f, 1.03f, 0.84f};
  t.finalDrive = 4.05f;
  t.frontDriveShare = 1.0f;
  t.maxSpeedKmh = 65.0f;
  t.brakeForce = 9000.0f;
  t.handbrakeForce = 5000.0f;
  t.suspensionFrequency = 1.7f;
  t.highSpeedSteerAngle = 12.0f;
  t.enginePitchIdle = 0.85f;
  t.enginePitchMax = 2.3f;
  return t;
}

VehicleTuning SedanTuning() {
  VehicleTuning t;
  t.mass = 1450.0f;
  t.wheelbase = 2.80f;
  t.wheelRadius = t.wheelCenterHeight = 0.32f;
  t.wheelWidth = 0.21f;
  t.centerOfMass.y = 0.52f;
  SetFrontWeightShare(t, 0.58f);
  t.dragArea = 0.64f;
  t.torqueCurve = {{1000.0f, 160.0f}, {2500.0f, 210.0f}, {4000.0f, 225.0f}, {5500.0f, 200.0f}, {6500.0f, 165.0f}};
  // In first gear the engine turns 3.40 * 3.85 = 13.1 times per wheel turn, so a torque of 225 on
  // a 0.32 m wheel pushes with about 9200 N before drivetrainEfficiency and the speed governor.
  t.gearRatios = {3.40f, 2.05f, 1.40f, 1.06f, 0.86f};
  t.finalDrive = 3.85f;
  t.frontDriveShare = 1.0f;
  t.maxSpeedKmh = 70.0f;
  t.brakeForce = 11500.0f;
  t.handbrakeForce = 6500.0f;
  t.suspensionFrequency = 1.5f;
  t.enginePitchIdle = 0.75f;
  t.enginePitchMax = 2.0f;
  return t;
}

VehicleTuning SuvTuning() {
  VehicleTuning t;
  t.mass = 1900.0f;
  t.wheelbase = 2.85f;
  t.wheelRadius = t.wheelCenterHeight = 0.36f;
  t.wheelWidth = 0.24f;
  t.centerOfMass.y = 0.68f;
  SetFrontWeightShare(t, 0.55f);
  t.dragArea = 0.95f;
  t.torqueCurve = {{1000.0f, 230.0f}, {2000.0f, 300.0f}, {3500.0f, 320.0f}, {5000.0f, 285.0f}, {6000.0f, 240.0f}};
  // Matches the last rpm of the torque curve. The drivetrain clamps a running engine's target revs
  // to maxRpm, so raising this alone would only hold the curve's last torque beyond its end.
  t.maxRpm = 6000.0f;
  t.upshiftRpm = 4300.0f;
  t.gearRatios = {3.70f, 2.20f, 1.45f, 1.08f, 0.86f};
  t.finalDrive = 3.75f;
  t.frontDriveShare = 0.45f;
  t.maxSpeedKmh = 65.0f;
  t.brakeForce = 15000.0f;
  t.handbrakeForce = 8500.0f;
  t.suspensionFrequency = 1.35f;
  t.dampingCompression = 0.45f;
  t.dampingRelaxation = 0.60f;
  t.suspensionTravel = 0.15f;
  t.rollInfluence = 0.10f;
  t.tyreGrip = 0.95f;
  t.highSpeedSteerAngle = 10.0f;
  t.enginePitchIdle = 0.70f;
  t.enginePitchMax = 1.8f;
  return t;
}

VehicleTuning PickupTuning() {
  VehicleTuning t;
  t.mass = 2150.0f;
  t.wheelbase = 3.20f;
  t.wheelRadius = t.wheelCenterHeight = 0.38f;
  t.wheelWidth = 0.25f;
  t.centerOfMass.y = 0.72f;
  SetFrontWeightShare(t, 0.57f);
  t.dragArea = 1.05f;
  t.torqueCurve = {{1000.0f, 280.0f}, {2000.0f, 360.0f}, {3000.0f, 380.0f}, {4500.0f, 340.0f}, {5500.0f, 280.0f}};
  t.maxRpm = 5500.0f;
  // The shift revs must suit the gear ratios. At full throttle, first gives way to second at 3800
  // rpm, and the revs fall to 3800 * 2.15 / 3.60 = about 2270, still above the downshift point of
  // 1700, so the gearbox does not drop straight back.
  t.upshiftRpm = 3800.0f;
  t.downshiftRpm = 1700.0f;
  t.launchRpm = 1500.0f;
  t.engineBrakeTorque = 60.0f;
  t.gearRatios = {3.60f, 2.15f, 1.42f, 1.05f, 0.82f};
  t.finalDrive = 3.70f;
  t.frontDriveShare = 0.0f;
  t.maxSpeedKmh = 60.0f;
  t.brakeForce = 17000.0f;
  t.handbrakeForce = 9500.0f;
  t.suspensionFrequency = 1.4f;
  t.dampingCompression = 0.45f;
  t.dampingRelaxation = 0.60f;
  t.suspensionTravel = 0.16f;
  t.rollInfluence = 0.10f;
  t.tyreGrip = 0.95f;
  t.highSpeedSteerAngle = 10.0f;
  t.enginePitchIdle = 0.65f;
  t.enginePitchMax = 1.7f;
  return t;
}

VehicleTuning SportsCarTuning() {
  VehicleTuning t;
  t.mass = 1400.0f;
  t.wheelbase = 2.65f;
  t.wheelRadius = t.wheelCenterHeight = 0.33f;
  t.wheelWidth = 0.25f;
  t.centerOfMass.y = 0.44f;
  SetFrontWeightShare(t, 0.50f);
  t.dragArea = 0.58f;
  t.torqueCurve = {{1000.0f, 200.0f}, {3000.0f, 300.0f}, {4500.0f, 330.0f}, {6000.0f, 310.0f}, {7200.0f, 260.0f}};
  t.maxRpm = 7200.0f;
  t.upshiftRpm = 5600.0f;
  t.downshiftRpm = 2400.0f;
  t.launchRpm = 2000.0f;
  t.gearRatios = {3.20f, 2.10f, 1.50f, 1.15f, 0.92f};
  t.finalDrive = 3.60f;
  t.frontDriveShare = 0.0f;
  t.maxSpeedKmh = 80.0f;
  t.brakeForce = 13000.0f;
  t.frontBrakeShare = 0.60f;
  t.handbrakeForce = 6500.0f;
  t.suspensionFrequency = 1.9f;
  t.dampingCompression = 0.45f;
  t.dampingRelaxation = 0.60f;
  t.suspensionTravel = 0.10f;
  t.rollInfluence = 0.15f;
  t.tyreGrip = 1.1f;
  t.highSpeedSteerAngle = 9.0f;
  t.throttleRate = 1.5f;
  t.enginePitchIdle = 0.80f;
  t.enginePitchMax = 2.4f;
  return t;
}

// Takes the tuning by value, so the caller's set is untouched. Wheel radius, wheel width and mass
// stay as they were; the axles, tracks and centre of mass are moved to suit the body. The given
// wheelbase must be above 0.
VehicleTuning FitToBody(VehicleTuning t, float width, float length, float wheelbase, float height) {
  // Read before the wheelbase and axleCenterZ change, because the share is measured against the
  // old axles.
  const float share = FrontWeightShare(t);
  const float overhang = std::max(0.0f, length - wheelbase);
  t.wheelbase = wheelbase;
  // The front overhang of a front-engined car is the longer one.
  t.axleCenterZ = 0.05f * overhang;
  // The tyres' outer faces end 5 cm inside the body on each side: a width of 1.80 with 0.21 wide
  // wheels gives a track of 1.49. The floor of 0.5 keeps the track positive on very narrow bodies.
  t.frontTrack = t.rearTrack = std::max(0.5f, width - t.wheelWidth - 0.10f);
  t.wheelCenterHeight = t.wheelRadius;
  // A taller body carries its mass a little higher; the archetype's height is its own.
  t.centerOfMass.y = std::min(t.centerOfMass.y, 0.45f * height);
  t.centerOfMass.x = 0.0f;
  // Last, because it uses the new wheelbase and axleCenterZ; the fitted car keeps its balance,
  // within the 0.05 to 0.95 clamp.
  SetFrontWeightShare(t, share);
  return t;
}

// Returns a message for the first broken rule, or an empty string when every check passes. The
// order matters: finiteness comes first, because comparisons with NaN are false and a NaN mass
// would slip past the mass <= 0 test.
std::string CheckTuning(const VehicleTuning& t) {
  // Listed by hand, so a new float field is tested for finiteness only once it is added here.
  const float scalars[] = {t.mass,
                           t.linearDamping,
                           t.angularDamping,
                           t.dragArea,
                           t.wheelbase,
                           t.axleCenterZ,
                           t.frontTrack,
                           t.rearTrack,
                           t.wheelRadius,
                           t.wheelWidth,
                           t.wheelCenterHeight,
                           t.suspensionLength,
                           t.suspensionTravel,
                           t.suspensionFrequency,
                           t.dampingCompression,
                           t.dampingRelaxation,
                           t.rollInfluence,
                           t.tyreGrip,
                           t.rollingResistance,
                           t.antiLockLimit,
                           t.idleRpm,
                           t.maxRpm,
                           t.launchRpm,
                           t.engineBrakeTorque,
                           t.rpmResponse,
                           t.engineStartDuration,
                           t.reverseRatio,
                           t.finalDrive,
                           t.drivetrainEfficiency,
                           t.upshiftRpm,
                           t.downshiftRpm,
                           t.shiftTime,
                           t.frontDriveShare,
                           t.maxSpeedKmh,
                           t.maxReverseSpeedKmh,
                           t.standstillSpeed,
                           t.reverseEngageDelay,
                           t.brakeForce,
                           t.frontBrakeShare,
                           t.handbrakeForce,
                           t.holdSpeed,
                           t.maxSteerAngle,
                           t.highSpeedSteerAngle,
                           t.steerFadeStartKmh,
                           t.steerFadeEndKmh,
                           t.ackermann,
                           t.steerRate,
                           t.steerReturnRate,
                           t.throttleRate,
                           t.brakeRate,
                           t.pedalReleaseRate,
                           t.enginePitchIdle,
                           t.enginePitchMax,
                           t.engineVolumeIdle,
                           t.engineVolumeMax};
  for (float v : scalars)
    if (!Finite(v)) return "a tuning value is not a finite number";
  if (!Finite(t.centerOfMass)) return "centerOfMass is not finite";
  if (t.mass <= 0.0f) return "mass must be above 0";
  if (t.wheelbase <= 0.0f) return "wheelbase must be above 0";
  if (t.frontTrack <= 0.0f || t.rearTrack <= 0.0f) return "frontTrack and rearTrack must be above 0";
  if (t.wheelRadius <= 0.0f) return "wheelRadius must be above 0";
  if (t.suspensionLength <= 0.0f) return "suspensionLength must be above 0";
  if (t.suspensionTravel < 0.0f) return "suspensionTravel must not be negative";
  if (t.suspensionFrequency <= 0.0f) return "suspensionFrequency must be above 0";
  if (t.torqueCurve.empty()) return "torqueCurve needs at least one point";
  for (size_t i = 0; i < t.torqueCurve.size(); ++i) {
    if (!Finite(t.torqueCurve[i].x) || !Finite(t.torqueCurve[i].y)) return "torqueCurve has a value that is not finite";
    // Strictly rising, since TorqueAt divides by the gap between neighbouring points.
    if (i > 0 && t.torqueCurve[i].x <= t.torqueCurve[i - 1].x) return "torqueCurve rpm must rise from point to point";
  }
  // The drivetrain clamps the gear to 1..size before indexing, which needs at least one entry.
  if (t.gearRatios.empty()) return "gearRatios needs at least one gear";
  for (float r : t.gearRatios)
    if (!Finite(r) || r <= 0.0f) return "gearRatios must all be above 0";
  // Positive like the forward ratios: the drivetrain applies the backward direction as a separate
  // sign.
  if (t.reverseRatio <= 0.0f) return "reverseRatio must be above 0";
  if (t.finalDrive <= 0.0f) return "finalDrive must be above 0";
  // The drivetrain clamps running revs between these two, and std::clamp needs its bounds in
  // order.
  if (t.idleRpm <= 0.0f || t.maxRpm <= t.idleRpm) return "maxRpm must be above idleRpm, idleRpm above 0";
  if (t.upshiftRpm <= t.downshiftRpm) return "upshiftRpm must be above downshiftRpm";
  if (t.maxSteerAngle <= 0.0f || t.maxSteerAngle >= 60.0f) return "maxSteerAngle must be between 0 and 60 degrees";
  // Equal angles are allowed and simply switch off the reduction with speed.
  if (t.highSpeedSteerAngle <= 0.0f || t.highSpeedSteerAngle > t.maxSteerAngle)
    return "highSpeedSteerAngle must be above 0 and at most maxSteerAngle";
  if (t.steerFadeEndKmh <= t.steerFadeStartKmh) return "steerFadeEndKmh must be above steerFadeStartKmh";
  if (t.frontDriveShare < 0.0f || t.frontDriveShare > 1.0f) return "frontDriveShare must be within 0..1";
  if (t.frontBrakeShare < 0.0f || t.frontBrakeShare > 1.0f) return "frontBrakeShare must be within 0..1";
  if (t.maxSpeedKmh <= 0.0f || t.maxReverseSpeedKmh <= 0.0f)
    return "maxSpeedKmh and maxReverseSpeedKmh must be above 0";
  if (t.steerRate <= 0.0f || t.steerReturnRate <= 0.0f || t.throttleRate <= 0.0f || t.brakeRate <= 0.0f ||
      t.pedalReleaseRate <= 0.0f)
    return "the pedal and steering rates must be above 0";
  return {};
}

// Straight lines between the curve's points, held flat before the first and after the last. With
// the sports car's curve, 2000 rpm lies halfway between 1000 and 3000, giving 250 from 200 and
// 300.
float TorqueAt(const VehicleTuning& t, float rpm) {
  const std::vector<glm::vec2>& c = t.torqueCurve;
  if (c.empty()) return 0.0f;
  if (rpm <= c.front().x) return c.front().y;
  for (size_t i = 1; i < c.size(); ++i) {
    if (rpm <= c[i].x) {
      // Earlier tests have ruled out rpm at or below the previous point, so u is above 0 and at
      // most 1.
      const float u = (rpm - c[i - 1].x) / (c[i].x - c[i - 1].x);
      return c[i - 1].y + u * (c[i].y - c[i - 1].y);
    }
  }
  return c.back().y;
}

// The absolute speed makes the limit the same in reverse. The small floor on the span avoids
// dividing by zero for a tuning that has not passed CheckTuning.
float SteerLimitDegrees(const VehicleTuning& t, float speedKmh) {
  const float span = std::max(1e-3f, t.steerFadeEndKmh - t.steerFadeStartKmh);
  const float u = std::clamp((std::fabs(speedKmh) - t.steerFadeStartKmh) / span, 0.0f, 1.0f);
  // Smoothstep, so the limit has no kink at either end of the fade: a quarter of the way through
  // the speed range only about 16% of the reduction is applied, and halfway exactly half.
  const float s = u * u * (3.0f - 2.0f * u);
  return t.maxSteerAngle + s * (t.highSpeedSteerAngle - t.maxSteerAngle);
}

// Radius of the path of the rear axle's middle at full low-speed lock, with no tyre slip: a
// wheelbase of 2.80 at 30 degrees gives about 4.85 m.
float MinTurningRadius(const VehicleTuning& t) { return t.wheelbase / std::tan(t.maxSteerAngle * kPi / 180.0f); }

glm::vec3 RearAxleCenter(const VehicleTuning& t) {
  return {0.0f, t.wheelCenterHeight, t.axleCenterZ + 0.5f * t.wheelbase};
}

float SuspensionStiffness(const VehicleTuning& t) {
  // Bullet's spring force is stiffness * compression * car mass per wheel; with a quarter of
  // the mass on each wheel the bounce is sqrt(4 * stiffness) rad/s.
  const float omega = 2.0f * kPi * t.suspensionFrequency;
  // At 1.5 Hz omega is 9.42 rad/s and the stiffness about 22.2. The car's mass is left out because
  // Bullet multiplies it in, so a heavier car keeps the same bounce frequency.
  return omega * omega / 4.0f;
}

// A ratio of 1 is critical damping, and less lets the body overshoot. At 1.35 Hz the root of the
// stiffness is 4.24, so a ratio of 0.45 gives about 1.91. Because it follows the stiffness,
// changing the frequency keeps the same damping character.
float SuspensionDamping(const VehicleTuning& t, float ratio) {
  // Per wheel: x'' = -4 stiffness x - 4 damping x', so the damping ratio is damping / sqrt(stiffness).
  return ratio * std::sqrt(SuspensionStiffness(t));
}

}  // namespace engine
