// VehicleController: makes the object it sits on a car that a player (or the autopilot)
// drives. It needs a Rigidbody on the same object, whose colliders are the car's body.
//
// How to use it
// - Put it on the car's root object next to the Rigidbody and fill the fields below before
//   the object's first frame: the tuning, the four wheel models, the lamps, exhausts and
//   headlights. The controller sets the Rigidbody's mass, centre of mass and sleeping from
//   the tuning when it starts; ApplyTuning() changes the car later.
// - Drivers write requests with SetInputs(source, inputs): the keyboard and gamepad are read
//   by the controller itself each frame (while keyboardControls is on); the on-screen
//   controls count only while mobileControls is on; an engaged autopilot drives alone.
//   The controller reads the keyboard and the on-screen controls write theirs in
//   PrePhysicsUpdate, so a key pressed in a frame acts in that frame's physics steps.
//   The keyboard's and gamepad's steering goes through steeringRamp (a gradual turn in,
//   slower at speed); the on-screen controls and the autopilot steer as they ask.
// - The engine starts stopped unless engineRunningAtStart. KillOrStartEngine() stops a
//   running engine, starts a stopped one (about a second of cranking with its sound) and
//   does nothing while it is starting. With the engine off the car does not drive and is held
//   where it stands.
//
// What it shows each frame (LateUpdate)
// - Wheel models turn with the distance rolled, the front ones steer, all follow the springs.
// - Brake lamps light while the brakes (or the handbrake) are applied, reverse lamps while in
//   reverse; a lamp object the game has deactivated stays dark. "Lit" means its Light
//   components are enabled and its MeshRenderers (the glowing lens) shown.
// - Headlights: the spot lights (with their objects' renderers) follow headLightsOn.
// - Exhausts puff faster with the throttle, and not at all with the engine off; the game
//   sets their maxParticles itself.
// - The engine note loops while the engine runs; its pitch follows the revs, its volume the
//   throttle. Without sound sources of its own, the controller makes them with the standard
//   engine clips.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/vehicle/VehicleDrivetrain.h"
#include "engine/vehicle/SteeringRamp.h"
#include "engine/vehicle/VehicleInputs.h"
#include "engine/vehicle/VehicleTuning.h"

namespace engine {

class AudioSource;
class GameObject;
class Light;
class ParticleSystem;
class RaycastCar;
class Rigidbody;

// Which on-screen steering the switches ask for.
enum class OnScreenSteering { None, Buttons, SteeringWheel, Tilt };

class VehicleController : public Behaviour {
 public:
  static constexpr int kWheelCount = 4;

  VehicleController();
  ~VehicleController() override;

  // --- Set-up (scene content) ----------------------------------------------------------
  VehicleTuning tuning = DefaultVehicleTuning();
  // Front left, front right, rear left, rear right; any may be empty.
  std::array<Ref<GameObject>, kWheelCount> wheelModels;
  std::vector<Ref<ParticleSystem>> exhausts;
  std::vector<Ref<GameObject>> brakeLights;
  std::vector<Ref<GameObject>> reverseLights;
  std::vector<Ref<Light>> headLights;  // spot lights
  Ref<AudioSource> engineSound;        // the looping engine note
  Ref<AudioSource> engineStartSound;   // the starter, played once per start
  bool engineRunningAtStart = false;

  // --- Switches ------------------------------------------------------------------------
  // - The three control switches: on-screen controls at all, the steering wheel among
  //   them, tilting the device to steer. They say what the on-screen controls show.
  bool mobileControls = true;
  bool steeringWheelControl = false;
  bool tiltSteering = false;
  bool keyboardControls = true;  // keyboard and gamepad
  // How the keyboard's and the gamepad's steering turn the wheel in and let it go.
  SteeringRamp steeringRamp;
  // The picture of the on-screen steering wheel; while empty no wheel is drawn.
  TexturePtr steeringWheelTexture;
  bool headLightsOn = false;

  OnScreenSteering onScreenSteering() const;
  // The steering wheel is drawn: the switches ask for it and its picture is set.
  bool ShowsSteeringWheel() const;

  // --- Driving -------------------------------------------------------------------------
  void SetInputs(VehicleInputSource source, const VehicleInputs& inputs);
  void ClearInputs(VehicleInputSource source);
  const VehicleInputMixer& inputs() const { return mixer_; }
  void SetAutopilotEngaged(bool engaged);
  // The request the car follows now, all sources merged.
  VehicleInputs mergedInputs() const;

  void KillOrStartEngine();
  void SetEngineRunning(bool running);  // at once, without cranking
  EngineState engineState() const;
  bool engineRunning() const { return engineState() == EngineState::Running; }

  // Rebuilds the car with a new tuning, keeping where it is and how it moves.
  void ApplyTuning(const VehicleTuning& newTuning);

  // --- State ---------------------------------------------------------------------------
  float speedKmh() const;  // negative backwards
  int gear() const;        // -1 reverse, 1..n
  float rpm() const;
  // The steering the car applies now: -1 full left .. +1 full right (0 without a car).
  float appliedSteer() const;
  bool braking() const;
  bool reversing() const;
  // The simulated car while the controller is active and its body exists, else nullptr.
  RaycastCar* car() const { return car_.get(); }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void PrePhysicsUpdate() override;
  void LateUpdate() override;

 private:
  bool EnsureCar();
  void DropCar();
  void PushInputs();
  void MakeSoundSources();
  void ShowWheels();
  void ShowLights();
  void ShowExhausts();
  void PlaySounds();

  VehicleInputMixer mixer_;
  std::unique_ptr<RaycastCar> car_;
  Rigidbody* rigidbody_ = nullptr;
  EngineState engineState_ = EngineState::Off;  // kept while there is no car
  std::array<glm::quat, kWheelCount> wheelRestRotation_{};
  std::array<bool, kWheelCount> wheelRestKnown_{};
  std::vector<float> exhaustRates_;
  EngineState soundState_ = EngineState::Off;
  bool started_ = false;
};

}  // namespace engine
