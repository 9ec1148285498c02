#pragma once
// VehicleManager: the roster of the five vehicles of a scene, in number order (vehicle n is
// vehicles[n - 1]). When its scene starts it shows and paints them: all five in the menu
// scene; in a level only the selected one, which it hands to the minimap, the driving camera
// and the on-screen steering wheel. It paints the selected vehicle on request, applies the
// stored control style to its controller and starts or stops its engine.
//
// Every other part of the game finds the selected vehicle here: SelectedVehicle() and its
// controller SelectedVehicleController(), re-read from the store at each call.
// A stored vehicle number outside the roster (never written by the game) selects vehicle 1.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SingleInstance.h"
#include "game/vehicles/Vehicle.h"

namespace engine {
class MiniMapController;
class VehicleController;
}  // namespace engine

namespace game {

class VehicleManager : public engine::Behaviour, public engine::SingleInstance<VehicleManager> {
 public:
  // Where the game makes it: named when Instance() is used before that.
  static constexpr const char* instanceMadeIn =
      "the vehicle roster each scene builds (see BuildVehicleRoster in src/content/vehicles/VehicleRoster.cpp)";
  // Only its follow target is used.
  engine::Ref<engine::MiniMapController> miniMapController;
  // The driving camera's object, with the car-following camera on it.
  engine::Ref<engine::GameObject> RCCMainCamera;
  std::vector<Vehicle> vehicles;

  void Awake() override;
  void Start() override;

  void DisplayVehicle();
  // Puts the selected vehicle's first seven swatches on these seven colour buttons' images
  // (the garage's DisplayVehicleColors); fewer swatches or buttons fill fewer.
  void ShowColorSwatches(const std::vector<engine::Ref<engine::GameObject>>& colorButtons);
  // The garage's seven colour buttons (on the GarageScreen's handler) show the selected
  // vehicle's swatches.
  void DisplayVehicleColors();
  void ApplyColor(int _colorNumber);
  void SetVehicleControls();
  void StartEngine();

  // Index into `vehicles` of the selected vehicle ("VEHICLE_SELECTED" - 1, or 0 when the
  // stored number is outside the roster); -1 with an empty roster.
  int SelectedIndex() const;
  Vehicle* SelectedVehicle();
  engine::VehicleController* SelectedVehicleController();
  // The vehicle controller on a record's root object, or nullptr.
  static engine::VehicleController* ControllerOf(const Vehicle& vehicle);
};

}  // namespace game
