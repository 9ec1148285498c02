// DrivingControls: the on-screen driving controls, a behaviour on the driving canvas. It shows
// the controls of the style the driven car's switches ask for and hands what they ask to the
// car as its on-screen request (VehicleInputSource::OnScreen). The keyboard and a gamepad
// drive next to them at all times (VehicleController reads those itself).
//
// How to use it
// - Content builds the canvas and fills the fields: the groups of each style, the controls in
//   them, the car camera and the camera switcher.
// - The car driven: `vehicle` when set, otherwise the car the car camera follows, so handing
//   a car to the camera hands it to the controls as well.
// - Styles, from the car's switches (VehicleController::onScreenSteering):
//     Buttons        left and right buttons, the pedals
//     SteeringWheel  the wheel (shown only while the car has its picture), the pedals
//     Tilt           the tilt gauge (steering from TiltInput; with no tilt sensor, from the
//                    pointer over the gauge, and the keys and pad as ever), the pedals
//     None           nothing; the on-screen request is cleared
//   The pedals are throttle, brake (held at a standstill it backs the car) and handbrake.
// - While the canvas is switched off the controls ask for nothing (the held ones let go).
// - The camera button calls ChangeCamera(), which asks the switcher for the next view.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/vehicle/VehicleInputs.h"

namespace engine {

class CameraSwitcher;
class CarCamera;
class GameObject;
class RectTransform;
class Selectable;
class SteeringWheelControl;
class VehicleController;

class DrivingControls : public Behaviour {
 public:
  Ref<VehicleController> vehicle;
  Ref<CarCamera> carCamera;
  Ref<CameraSwitcher> cameraSwitcher;

  // The groups shown by style.
  Ref<GameObject> buttonsGroup;
  Ref<GameObject> steeringWheelGroup;
  Ref<GameObject> tiltGroup;
  Ref<GameObject> pedalsGroup;

  Ref<Selectable> leftButton;
  Ref<Selectable> rightButton;
  Ref<Selectable> throttlePedal;
  Ref<Selectable> brakePedal;
  Ref<Selectable> handbrakeButton;
  Ref<SteeringWheelControl> steeringWheel;
  // Optional: a needle in the tilt gauge, turned to show the tilt (with no tilt sensor: the
  // steering the car applies).
  Ref<RectTransform> tiltNeedle;
  // Optional: where the pointer stands in for the tilt on a device with no tilt sensor; its
  // left edge is full left, its right edge full right, and a pointer off it steers straight.
  // Without it the whole window is the gauge.
  Ref<RectTransform> tiltGauge;
  float tiltNeedleDegrees = 60.0f;

  // The car the controls drive now, or nullptr.
  VehicleController* Target() const;
  // What the controls ask of the car this frame.
  VehicleInputs Read() const { return last_; }

  void ChangeCamera();

  void PrePhysicsUpdate() override;
  void OnDisable() override;

 private:
  bool CanvasShowing() const;
  float PointerTilt() const;
  VehicleInputs Gather(const VehicleController& car);
  void ShowStyle(const VehicleController& car);

  VehicleInputs last_{};
  float tiltSteer_ = 0.0f;
  Ref<VehicleController> driven_;
};

}  // namespace engine
