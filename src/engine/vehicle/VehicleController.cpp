/*
 * Ties a scene object's Rigidbody to a simulated RaycastCar, which exists only while the object is
 * started, active and has a valid, non-kinematic body. Inputs from several sources are kept in one
 * mixer, and each change pushes the merged result to the car. Keys are read and pushed before the
 * physics steps; afterwards, in the late update, the car's state drives the wheel models, lamps,
 * exhausts and sounds. The car can be dropped and rebuilt at different moments, so the engine
 * state is carried from one car to the next in engineState_.
 */
#include "engine/vehicle/VehicleController.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/audio/StandardSounds.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/vehicle/KeyboardDriving.h"
#include "engine/vehicle/RaycastCar.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// Exhausts at full throttle puff this many times their idle rate.
constexpr float kExhaustThrottleGain = 3.0f;

// A lamp is lit when its lights shine and its lens (the renderers) glows.
void SetLampLit(GameObject& lamp, bool lit, bool withRenderers) {
  for (Light* light : lamp.GetComponentsInChildren<Light>(true))
    if (light->enabled() != lit) light->SetEnabled(lit);
  if (!withRenderers) return;
  for (MeshRenderer* renderer : lamp.GetComponentsInChildren<MeshRenderer>(true)) renderer->enabled = lit;
}

}  // namespace

VehicleController::VehicleController() = default;
VehicleController::~VehicleController() = default;

OnScreenSteering VehicleController::onScreenSteering() const {
  if (!mobileControls) return OnScreenSteering::None;
  // The wheel wins when tilt steering is switched on as well.
  if (steeringWheelControl) return OnScreenSteering::SteeringWheel;
  if (tiltSteering) return OnScreenSteering::Tilt;
  return OnScreenSteering::Buttons;
}

bool VehicleController::ShowsSteeringWheel() const {
  // A wheel without a texture stays the chosen steering but is not shown; there is no fallback to
  // the buttons.
  return onScreenSteering() == OnScreenSteering::SteeringWheel && steeringWheelTexture != nullptr;
}

void VehicleController::SetInputs(VehicleInputSource source, const VehicleInputs& inputs) {
  mixer_.Set(source, inputs);
  PushInputs();
}

void VehicleController::ClearInputs(VehicleInputSource source) {
  mixer_.Clear(source);
  PushInputs();
}

void VehicleController::SetAutopilotEngaged(bool engaged) {
  mixer_.SetAutopilotEngaged(engaged);
  // Drops the autopilot's last inputs, so that engaging it again does not begin with old ones.
  if (!engaged) mixer_.Clear(VehicleInputSource::Autopilot);
  PushInputs();
}

VehicleInputs VehicleController::mergedInputs() const { return mixer_.Merged(); }

// The control flags reach the mixer only here, so a change to either waits for the next push,
// which PrePhysicsUpdate makes each frame while there is a car.
void VehicleController::PushInputs() {
  mixer_.SetSourceEnabled(VehicleInputSource::OnScreen, mobileControls);
  mixer_.SetSourceEnabled(VehicleInputSource::Device, keyboardControls);
  if (car_) car_->SetInputs(mixer_.Merged());
}

// While a car exists its drivetrain holds the true state, and engineState_ may lag behind until
// DropCar copies it back.
EngineState VehicleController::engineState() const { return car_ ? car_->drivetrain().engineState() : engineState_; }

void VehicleController::KillOrStartEngine() {
  if (car_) {
    car_->drivetrain().KillOrStartEngine();
    return;
  }
  // Without a car (the object is inactive) the request waits for it.
  if (engineState_ == EngineState::Running)
    engineState_ = EngineState::Off;
  else if (engineState_ == EngineState::Off)
    engineState_ = EngineState::Starting;
}

void VehicleController::SetEngineRunning(bool running) {
  // Stored even without a car, so that EnsureCar can hand it to the next one.
  engineState_ = running ? EngineState::Running : EngineState::Off;
  if (car_) car_->drivetrain().SetEngineRunning(running);
}

void VehicleController::ApplyTuning(const VehicleTuning& newTuning) {
  tuning = newTuning;
  // EnsureCar keeps a car whose body is unchanged, so without this drop the new mass, centre of
  // mass and tuning would not be applied.
  DropCar();
  EnsureCar();
}

float VehicleController::speedKmh() const { return car_ ? car_->speedKmh() : 0.0f; }
int VehicleController::gear() const { return car_ ? car_->drivetrain().gear() : 1; }
float VehicleController::rpm() const { return car_ ? car_->drivetrain().rpm() : 0.0f; }
float VehicleController::appliedSteer() const { return car_ ? car_->applied().steer : 0.0f; }
bool VehicleController::braking() const { return car_ && car_->drivetrain().braking(); }
bool VehicleController::reversing() const { return car_ && car_->drivetrain().reversing(); }

// Returns true when a car stands on the current body, building one if needed. It runs every frame,
// and normally ends at the chassis comparison.
bool VehicleController::EnsureCar() {
  // An OnEnable that comes before Start builds nothing; Start calls again once the initial engine
  // state is settled.
  if (!started_ || !isActiveAndEnabled()) return false;
  if (!rigidbody_ || !rigidbody_->IsAlive()) rigidbody_ = gameObject()->GetComponent<Rigidbody>();
  if (!rigidbody_ || !rigidbody_->isActiveAndEnabled() || rigidbody_->isKinematic()) {
    DropCar();
    return false;
  }
  PhysicsSystem& physics = PhysicsSystem::Get();
  // A missing or outdated body gets one chance to be made here. The id is read afresh afterwards,
  // and if it is still not valid the next frame tries again.
  if (rigidbody_->bodyId().IsNull() || !physics.world().IsValid(rigidbody_->bodyId())) physics.SyncStructure();
  const BodyId body = rigidbody_->bodyId();
  if (body.IsNull() || !physics.world().IsValid(body)) {
    DropCar();
    return false;
  }
  // A car belongs to the body it was built on, so a changed id means a new car.
  if (car_ && car_->chassis() == body) return true;
  DropCar();
  // The Rigidbody keeps these for any body it makes again.
  rigidbody_->SetMass(tuning.mass);
  rigidbody_->SetCenterOfMass(tuning.centerOfMass);
  // Bullet does not wake a sleeping body for an applied impulse, so a parked car could otherwise
  // ignore the throttle.
  rigidbody_->SetCanSleep(false);
  car_ = std::make_unique<RaycastCar>(physics.world(), body, tuning);
  // Running is restored directly, while an interrupted start is asked for again.
  if (engineState_ == EngineState::Running)
    car_->drivetrain().SetEngineRunning(true);
  else if (engineState_ == EngineState::Starting)
    car_->drivetrain().KillOrStartEngine();
  // The mixer outlives the car, so inputs already held act on the new one at once.
  PushInputs();
  return true;
}

void VehicleController::DropCar() {
  if (!car_) return;
  // Must come before the reset, or the next car would take up an older engine state.
  engineState_ = car_->drivetrain().engineState();
  car_.reset();
}

void VehicleController::MakeSoundSources() {
  ClipLibrary& clips = StandardSounds::Shared();
  // A source that is already assigned keeps its own clip; only the loop flags below are set on it.
  if (!engineSound) {
    AudioSource* s = gameObject()->AddComponent<AudioSource>();
    s->SetClip(clips.Get(StandardSounds::kEngineIdle));
    engineSound = s;
  }
  if (!engineStartSound) {
    AudioSource* s = gameObject()->AddComponent<AudioSource>();
    s->SetClip(clips.Get(StandardSounds::kEngineStart));
    engineStartSound = s;
  }
  engineSound->SetLoop(true);
  engineStartSound->SetLoop(false);
}

void VehicleController::Start() {
  started_ = true;
  // Changes only an engine that is off, so a start requested earlier remains a start. It must
  // precede EnsureCar, which passes the state on.
  if (engineRunningAtStart && engineState_ == EngineState::Off) engineState_ = EngineState::Running;
  MakeSoundSources();
  EnsureCar();
}

void VehicleController::OnEnable() { EnsureCar(); }

void VehicleController::OnDisable() {
  DropCar();
  // Makes a running engine count as a change when the car returns, so PlaySounds starts its note
  // again.
  soundState_ = EngineState::Off;
}

void VehicleController::OnDestroy() { DropCar(); }

void VehicleController::PrePhysicsUpdate() {
  // Before the physics steps, so this frame's keys and pedals drive this frame's steps.
  if (!EnsureCar()) return;
  if (keyboardControls) {
    VehicleInputs device = KeyboardDriving::Read();
    // Only the steer is eased; the other device inputs go on as read.
    device.steer = steeringRamp.Step(device.steer, speedKmh(), Time::deltaTime());
    mixer_.Set(VehicleInputSource::Device, device);
  } else {
    // Switching the keys back on then begins from straight ahead.
    steeringRamp.Reset();
  }
  PushInputs();
}

void VehicleController::LateUpdate() {
  // The methods below use car_ without testing it.
  if (!car_) return;
  ShowWheels();
  ShowLights();
  ShowExhausts();
  PlaySounds();
}

void VehicleController::ShowWheels() {
  Transform& root = transform();
  const glm::quat rootRotation = root.rotation();
  for (int i = 0; i < kWheelCount; ++i) {
    const auto k = static_cast<size_t>(i);
    GameObject* model = wheelModels[k].get();
    if (!model) continue;
    Transform& t = model->transform();
    // The model's own rest orientation in the car's frame (a mirrored right-hand rim).
    if (!wheelRestKnown_[k]) {
      // Taken once, before the first SetRotation below; measured later it would include steer and
      // roll.
      wheelRestRotation_[k] = glm::inverse(rootRotation) * t.rotation();
      wheelRestKnown_[k] = true;
    }
    const WheelState& w = car_->wheel(i);
    const glm::quat steer = glm::angleAxis(w.steerAngle, glm::vec3(0, 1, 0));
    // A negative turn about x carries the wheel's top towards -z, so a growing spinAngle rolls it
    // that way.
    const glm::quat roll = glm::angleAxis(-w.spinAngle, glm::vec3(1, 0, 0));
    t.SetPosition(root.TransformPoint(w.localPosition));
    // Applied from right to left: rest pose, roll, steer, car. With steer and roll swapped, a
    // steered wheel would roll about the car's sideways axis instead of its own axle.
    t.SetRotation(rootRotation * steer * roll * wheelRestRotation_[k]);
  }
}

void VehicleController::ShowLights() {
  const bool brakes = car_->drivetrain().braking();
  const bool reverse = car_->drivetrain().reversing();
  // A reference to the car itself is skipped, since SetLampLit reaches into children and would
  // switch the car's own meshes and lights.
  for (const Ref<GameObject>& lamp : brakeLights)
    if (GameObject* go = lamp.get(); go && go != gameObject()) SetLampLit(*go, brakes, true);
  for (const Ref<GameObject>& lamp : reverseLights)
    if (GameObject* go = lamp.get(); go && go != gameObject()) SetLampLit(*go, reverse, true);
  for (const Ref<Light>& ref : headLights) {
    Light* light = ref.get();
    if (!light) continue;
    if (light->enabled() != headLightsOn) light->SetEnabled(headLightsOn);
    // Likewise, a light sitting directly on the car must not hide the car's meshes when switched
    // off.
    if (light->gameObject() != gameObject())
      for (MeshRenderer* renderer : light->gameObject()->GetComponentsInChildren<MeshRenderer>(true))
        renderer->enabled = headLightsOn;
  }
}

// Idle rates are recorded before the first write below; read later, an already raised rate would
// be taken for idle.
void VehicleController::ShowExhausts() {
  // Each exhaust's rate as the scene made it is its idle rate.
  for (size_t i = exhaustRates_.size(); i < exhausts.size(); ++i)
    exhaustRates_.push_back(exhausts[i] ? exhausts[i]->emissionRate : 0.0f);
  const bool running = engineRunning();
  const float throttle = car_->drivetrain().goPedal();
  for (size_t i = 0; i < exhausts.size(); ++i) {
    ParticleSystem* ps = exhausts[i].get();
    if (!ps) continue;
    // With a scene rate of 10 and a pedal of 0.5 this gives 10 * (1 + 3 * 0.5) = 25.
    ps->emissionRate = running ? exhaustRates_[i] * (1.0f + kExhaustThrottleGain * throttle) : 0.0f;
  }
}

void VehicleController::PlaySounds() {
  AudioSource* note = engineSound.get();
  AudioSource* starter = engineStartSound.get();
  const EngineState state = engineState();
  // Play and Stop are called only on a change of state, so the note is not restarted every frame.
  if (state != soundState_) {
    if (state == EngineState::Starting && starter) starter->Play();
    if (state == EngineState::Running && note) {
      note->SetLoop(true);
      note->Play();
    }
    if (state == EngineState::Off) {
      if (note) note->Stop();
      if (starter) starter->Stop();
    }
    soundState_ = state;
  }
  if (state != EngineState::Running || !note) return;
  // At least 1, so that equal idle and maximum revs do not divide by zero.
  const float span = std::max(1.0f, tuning.maxRpm - tuning.idleRpm);
  const float revs = std::clamp((car_->drivetrain().rpm() - tuning.idleRpm) / span, 0.0f, 1.0f);
  // Pitch follows the revs and volume the pedal: with idle 800 and maximum 6800, 3800 rpm gives
  // revs = 0.5, halfway between the two pitches.
  note->SetPitch(tuning.enginePitchIdle + revs * (tuning.enginePitchMax - tuning.enginePitchIdle));
  const float throttle = car_->drivetrain().goPedal();
  note->SetVolume(tuning.engineVolumeIdle + throttle * (tuning.engineVolumeMax - tuning.engineVolumeIdle));
}

}  // namespace engine
