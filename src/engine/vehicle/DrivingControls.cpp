#include "engine/vehicle/DrivingControls.h"

#include <array>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiSystem.h"
#include "engine/vehicle/CameraSwitcher.h"
#include "engine/vehicle/CarCamera.h"
#include "engine/vehicle/SteeringWheelControl.h"
#include "engine/vehicle/TiltInput.h"
#include "engine/vehicle/VehicleController.h"

namespace engine {

namespace {

bool Held(const Ref<Selectable>& control) { return control && control->isHeld(); }

void Show(const Ref<GameObject>& group, bool shown) {
  if (GameObject* go = group.get(); go && go->activeSelf() != shown) go->SetActive(shown);
}

}  // namespace

VehicleController* DrivingControls::Target() const {
  if (VehicleController* v = vehicle.get()) return v;
  CarCamera* camera = carCamera.get();
  Transform* car = camera ? camera->target() : nullptr;
  return car ? car->gameObject()->GetComponent<VehicleController>() : nullptr;
}

void DrivingControls::ChangeCamera() {
  if (CameraSwitcher* switcher = cameraSwitcher.get()) switcher->ChangeCamera();
}

bool DrivingControls::CanvasShowing() const {
  const Canvas* canvas = gameObject()->GetComponent<Canvas>();
  return !canvas || canvas->enabled();
}

void DrivingControls::ShowStyle(const VehicleController& car) {
  const OnScreenSteering style = car.onScreenSteering();
  Show(buttonsGroup, style == OnScreenSteering::Buttons);
  Show(steeringWheelGroup, style == OnScreenSteering::SteeringWheel && car.ShowsSteeringWheel());
  Show(tiltGroup, style == OnScreenSteering::Tilt);
  Show(pedalsGroup, style != OnScreenSteering::None);
  if (SteeringWheelControl* wheel = steeringWheel.get()) wheel->SetTexture(car.steeringWheelTexture);
}

float DrivingControls::PointerTilt() const {
  const UiInput* ui = Engine::Get().FindService<UiInput>();
  const std::optional<glm::vec2> pointer = ui ? ui->PointerPosition(UiInput::kMousePointer) : std::nullopt;
  if (!pointer) return 0.0f;  // a mouse never seen in the window: straight ahead
  UiSystem& layout = Engine::Get().Service<UiSystem>();
  const TiltInput& tilt = TiltInput::Get();
  const RectTransform* gauge = tiltGauge.get();
  if (!gauge) return tilt.SteerFromPointer(pointer->x, layout.screenSize().x);
  if (!gauge->gameObject()->activeInHierarchy() || !gauge->ContainsWorldPoint(layout.WindowToWorld(*pointer)))
    return 0.0f;
  const std::array<glm::vec3, 4> corners = gauge->GetWorldCorners();
  const float left = layout.WorldToWindow({corners[0].x, corners[0].y}).x;
  const float right = layout.WorldToWindow({corners[3].x, corners[3].y}).x;
  return tilt.SteerFromPointer(pointer->x - left, right - left);
}

VehicleInputs DrivingControls::Gather(const VehicleController& car) {
  VehicleInputs in;
  if (!CanvasShowing()) return in;
  const OnScreenSteering style = car.onScreenSteering();
  if (style == OnScreenSteering::None) return in;
  in.throttle = Held(throttlePedal) ? 1.0f : 0.0f;
  in.brake = Held(brakePedal) ? 1.0f : 0.0f;
  in.handbrake = Held(handbrakeButton);
  switch (style) {
    case OnScreenSteering::Buttons:
      in.steer = (Held(rightButton) ? 1.0f : 0.0f) - (Held(leftButton) ? 1.0f : 0.0f);
      break;
    case OnScreenSteering::SteeringWheel:
      if (SteeringWheelControl* wheel = steeringWheel.get(); wheel && car.ShowsSteeringWheel())
        in.steer = wheel->input();
      break;
    case OnScreenSteering::Tilt: {
      if (TiltInput::Get().hasAccelerometer()) {
        tiltSteer_ = TiltInput::Get().Steer();
      } else {
        // No sensor: the pointer over the gauge is the tilt. While the mouse holds a pedal the
        // tilt keeps its last value instead of swinging towards the pedal.
        const UiInput* ui = Engine::Get().FindService<UiInput>();
        if (!ui || !ui->HeldBy(UiInput::kMousePointer)) tiltSteer_ = PointerTilt();
      }
      in.steer = tiltSteer_;
      // With a sensor the needle leans as the device does; without one it shows the steering
      // the car applies, whoever asks for it (the keys and the pad too).
      const float shown = TiltInput::Get().hasAccelerometer() ? tiltSteer_ : car.appliedSteer();
      if (RectTransform* needle = tiltNeedle.get())
        needle->transform().SetLocalEulerAngles({0.0f, 0.0f, -shown * tiltNeedleDegrees});
      break;
    }
    case OnScreenSteering::None: break;
  }
  return in;
}

void DrivingControls::PrePhysicsUpdate() {
  // The pointer events of this frame have reached the controls: hand them to the car before
  // it steps.
  VehicleController* car = Target();
  // A car no longer driven by these controls keeps no stale request from them.
  if (VehicleController* before = driven_.get(); before && before != car)
    before->ClearInputs(VehicleInputSource::OnScreen);
  driven_ = car;
  if (!car) {
    last_ = {};
    return;
  }
  ShowStyle(*car);
  last_ = Gather(*car);
  car->SetInputs(VehicleInputSource::OnScreen, last_);
}

void DrivingControls::OnDisable() {
  last_ = {};
  if (VehicleController* car = driven_.get()) car->ClearInputs(VehicleInputSource::OnScreen);
}

}  // namespace engine
