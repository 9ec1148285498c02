// VehicleTuning: everything that makes one car drive the way it does: its mass and wheels,
// its engine and gearbox, brakes, steering, suspension and tyres. Plain data in SI units
// (metres, kilograms, newtons, newton metres, seconds); angles in degrees.
//
// How to use it
// - Start from DefaultVehicleTuning() or one of the archetypes (CompactCarTuning() ...),
//   then FitToBody() with the car's outer dimensions to place the wheels, then adjust.
//   A new field always comes with a default, so a caller never breaks.
// - Geometry is given in the body frame: the frame of the car's root object, forward -Z,
//   up +Y. FitToBody() assumes that frame's origin is on the ground under the middle of the
//   car's footprint.
// - CheckTuning() names the first field that cannot work (the wheel count, a ratio of 0,
//   a NaN); the controller asserts on it.
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct VehicleTuning {
  // --- Body ---------------------------------------------------------------------------
  float mass = 1350.0f;
  glm::vec3 centerOfMass{0.0f, 0.52f, -0.15f};  // body frame
  float linearDamping = 0.0f;                   // rolling and air losses are modelled below
  float angularDamping = 0.05f;
  float dragArea = 0.70f;  // drag coefficient times frontal area, m^2

  // --- Wheels (body frame) --------------------------------------------------------------
  float wheelbase = 2.65f;
  float axleCenterZ = 0.05f;  // midpoint between the axles
  float frontTrack = 1.54f;
  float rearTrack = 1.54f;
  float wheelRadius = 0.31f;
  float wheelWidth = 0.20f;
  float wheelCenterHeight = 0.31f;  // wheel centres when standing loaded on flat ground

  // --- Suspension -----------------------------------------------------------------------
  float suspensionLength = 0.20f;    // wheel centre to its mount, standing loaded
  float suspensionTravel = 0.12f;    // bump and droop from standing
  float suspensionFrequency = 1.6f;  // body bounce, Hz
  float dampingCompression = 0.40f;  // fraction of critical damping
  float dampingRelaxation = 0.55f;
  float rollInfluence = 0.12f;  // 1 = full roll from cornering forces, 0 = none

  // --- Tyres ------------------------------------------------------------------------------
  float tyreGrip = 1.0f;             // friction coefficient against the ground
  float rollingResistance = 0.015f;  // fraction of the load
  // Above this share of the grip, braking gives way so that the tyre can still steer
  // (anti-lock); the handbrake locks regardless.
  float antiLockLimit = 0.9f;

  // --- Engine -------------------------------------------------------------------------------
  float idleRpm = 850.0f;
  float maxRpm = 6500.0f;
  float launchRpm = 1800.0f;  // what the engine revs to when pulling away at full pedal
  // (rpm, N m) points, rising rpm; torque between them is interpolated, outside held.
  std::vector<glm::vec2> torqueCurve{
      {1000.0f, 150.0f}, {2500.0f, 190.0f}, {4000.0f, 205.0f}, {5500.0f, 185.0f}, {6500.0f, 150.0f}};
  float engineBrakeTorque = 45.0f;   // N m at the crank with the pedal up
  float rpmResponse = 10.0f;         // 1/s, how fast the revs follow
  float engineStartDuration = 1.0f;  // s of cranking before the engine runs

  // --- Gearbox --------------------------------------------------------------------------------
  std::vector<float> gearRatios{3.45f, 2.05f, 1.40f, 1.06f, 0.86f};
  float reverseRatio = 3.30f;
  float finalDrive = 3.90f;
  float drivetrainEfficiency = 0.90f;
  float upshiftRpm = 4800.0f;
  float downshiftRpm = 2000.0f;
  float shiftTime = 0.18f;       // s without drive while a gear changes
  float frontDriveShare = 1.0f;  // 1 front-wheel drive, 0 rear-wheel drive, between: all
  float maxSpeedKmh = 70.0f;
  float maxReverseSpeedKmh = 18.0f;
  // Below this speed the gearbox may swap between drive and reverse.
  float standstillSpeed = 0.25f;     // m/s
  float reverseEngageDelay = 0.20f;  // s of stop pedal at a standstill before reverse

  // --- Brakes ---------------------------------------------------------------------------------
  float brakeForce = 10500.0f;  // N, all wheels, full pedal
  float frontBrakeShare = 0.62f;
  float handbrakeForce = 6000.0f;  // N, rear wheels
  // Below this speed with no pedal asking to go, the car is held where it stands.
  float holdSpeed = 0.12f;  // m/s

  // --- Steering -------------------------------------------------------------------------------
  float maxSteerAngle = 35.0f;        // at walking pace, of an imagined middle front wheel
  float highSpeedSteerAngle = 11.0f;  // from steerFadeEndKmh on
  float steerFadeStartKmh = 12.0f;
  float steerFadeEndKmh = 70.0f;
  float ackermann = 1.0f;  // 1 = full Ackermann geometry, 0 = parallel wheels

  // --- Pedals and wheel: how fast a request is followed (units per second) --------------------
  float steerRate = 2.6f;        // towards a request, lock to centre in 0.4 s
  float steerReturnRate = 3.5f;  // back to centre when let go
  float throttleRate = 1.2f;
  float brakeRate = 6.0f;
  float pedalReleaseRate = 8.0f;

  // --- Sound ------------------------------------------------------------------------------------
  float enginePitchIdle = 0.75f;  // engine note pitch at idle and at maxRpm
  float enginePitchMax = 2.1f;
  float engineVolumeIdle = 0.45f;
  float engineVolumeMax = 1.0f;
};

VehicleTuning DefaultVehicleTuning();

// Archetypes with their own mass and handling, before FitToBody().
VehicleTuning CompactCarTuning();  // light, front-wheel drive, nimble
VehicleTuning SedanTuning();       // front-wheel drive, calm
VehicleTuning SuvTuning();         // heavy, tall, all-wheel drive, soft
VehicleTuning PickupTuning();      // heaviest, long, rear-wheel drive, high torque
VehicleTuning SportsCarTuning();   // low, stiff, rear-wheel drive, sharp

// Places wheels, tracks, centre of mass and axles for a car of these outer dimensions;
// keeps the archetype's wheel radius, mass and weight balance.
VehicleTuning FitToBody(VehicleTuning tuning, float width, float length, float wheelbase, float height);

// Empty when the tuning can drive; otherwise what is wrong with it, naming the field.
std::string CheckTuning(const VehicleTuning& tuning);

// Torque at the crank for an rpm, from the curve.
float TorqueAt(const VehicleTuning& tuning, float rpm);
// The steering limit at a speed: maxSteerAngle at walking pace, fading to highSpeedSteerAngle.
float SteerLimitDegrees(const VehicleTuning& tuning, float speedKmh);
// Turning radius of the middle of the rear axle at full lock, walking pace, no tyre slip.
float MinTurningRadius(const VehicleTuning& tuning);
// Where the middle of the rear axle sits in the body frame (the point the autopilot steers).
glm::vec3 RearAxleCenter(const VehicleTuning& tuning);

// Suspension constants in Bullet's units (per kilogram of car).
float SuspensionStiffness(const VehicleTuning& tuning);
float SuspensionDamping(const VehicleTuning& tuning, float ratio);

}  // namespace engine
