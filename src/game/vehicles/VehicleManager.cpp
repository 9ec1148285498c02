/*
 * Keeps a scene's vehicles in step with the stored selection, colours and control style. The
 * selected vehicle is not cached: methods that need it look the stored number up again through
 * SelectedIndex, so a new choice counts from the next call. Awake registers the instance and Start
 * shows and paints the roster; the garage calls in later for paint and swatches. With an empty
 * roster, work on the selected vehicle is skipped.
 */
#include "game/vehicles/VehicleManager.h"

#include <algorithm>

#include "engine/minimap/MiniMapController.h"
#include "engine/ui/UiImage.h"
#include "engine/vehicle/CarCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/core/GameManager.h"
#include "game/core/PreferenceManager.h"
#include "game/screens/UIManager.h"
#include "game/vehicles/GarageScreenHandler.h"

namespace game {

namespace {

constexpr int kSwatchButtons = 7;

void SetActive(const Vehicle& vehicle, bool active) {
  if (engine::GameObject* root = vehicle.vehcile.get()) root->SetActive(active);
}

}  // namespace

// The instance does not outlive its scene, since its references point at that scene's vehicles,
// minimap and camera.
void VehicleManager::Awake() { RegisterInstance(this, /*surviveLoads=*/false); }

void VehicleManager::Start() { DisplayVehicle(); }

int VehicleManager::SelectedIndex() const {
  if (vehicles.empty()) return -1;
  // With five vehicles, 3 gives index 2, while 0 and 6 give index 0. The range is tested before 1
  // is subtracted, so the least int cannot overflow.
  const int number = PreferenceManager::VehicleSelected();
  // The game stores 1..5 only; an edited store (any int, the least too) falls back to the first.
  return number >= 1 && number <= static_cast<int>(vehicles.size()) ? number - 1 : 0;
}

Vehicle* VehicleManager::SelectedVehicle() {
  const int index = SelectedIndex();
  // Points into the vector, so the result must not be kept across a change to the size of
  // vehicles.
  return index < 0 ? nullptr : &vehicles[static_cast<size_t>(index)];
}

engine::VehicleController* VehicleManager::ControllerOf(const Vehicle& vehicle) {
  engine::GameObject* root = vehicle.vehcile.get();
  return root ? root->GetComponent<engine::VehicleController>() : nullptr;
}

engine::VehicleController* VehicleManager::SelectedVehicleController() {
  Vehicle* selected = SelectedVehicle();
  return selected ? ControllerOf(*selected) : nullptr;
}

void VehicleManager::DisplayVehicle() {
  // HasInstance is asked first, so a scene without a GameManager counts as the menu.
  const bool inLevel = GameManager::HasInstance() && GameManager::Instance()->isGameStarted;
  if (!inLevel) {
    for (const Vehicle& v : vehicles) SetActive(v, true);
    for (const Vehicle& v : vehicles) v.Paint(v.VehicleColorSelected());
    return;
  }
  // All are hidden first, so just the selected one is left showing, whatever was active before.
  for (const Vehicle& v : vehicles) SetActive(v, false);
  Vehicle* selected = SelectedVehicle();
  if (!selected) return;
  SetActive(*selected, true);
  for (const Vehicle& v : vehicles) v.Paint(v.VehicleColorSelected());
  engine::GameObject* root = selected->vehcile.get();
  // Stays null when the record has no root; the minimap and camera are then given no target.
  engine::Transform* followed = root ? &root->transform() : nullptr;
  if (engine::MiniMapController* map = miniMapController.get()) map->target = followed;
  if (engine::GameObject* cameraObject = RCCMainCamera.get())
    if (auto* follow = cameraObject->GetComponent<engine::CarCamera>()) follow->SetTarget(followed);
  if (engine::VehicleController* controller = ControllerOf(*selected))
    controller->steeringWheelTexture = selected->steeringWheelTexture;
}

void VehicleManager::ShowColorSwatches(const std::vector<engine::Ref<engine::GameObject>>& colorButtons) {
  Vehicle* selected = SelectedVehicle();
  if (!selected) return;
  // The smallest of the three sizes bounds the loop: seven buttons with five sprites fill five,
  // and the other two keep their images.
  const size_t count =
      std::min({static_cast<size_t>(kSwatchButtons), colorButtons.size(), selected->vehicleColorsSprites.size()});
  for (size_t i = 0; i < count; ++i) {
    engine::GameObject* button = colorButtons[i].get();
    if (!button) continue;
    if (auto* image = button->GetComponent<engine::UiImage>()) image->sprite = selected->vehicleColorsSprites[i];
  }
}

// Finds the buttons through UIManager's registry, so the garage screen must be registered by then;
// otherwise Handler reports it and nothing is drawn.
void VehicleManager::DisplayVehicleColors() {
  auto ui = UIManager::Instance();
  if (!ui) return;
  if (auto* garage = ui->Handler<GarageScreenHandler>(GameScreens::GarageScreen))
    ShowColorSwatches(garage->vehicleColorsButton);
}

// Stores as well as paints, so DisplayVehicle brings the same colour back when the next scene
// starts.
void VehicleManager::ApplyColor(int _colorNumber) {
  Vehicle* selected = SelectedVehicle();
  if (!selected) return;
  selected->SetVehicleColorSelected(_colorNumber);
  selected->Paint(_colorNumber);
}

void VehicleManager::SetVehicleControls() {
  engine::VehicleController* controller = SelectedVehicleController();
  if (!controller) return;
  // Each known style sets all three switches, so nothing carries over from the previous style, and
  // wheel and tilt are not both on.
  switch (PreferenceManager::VehicleControls()) {
    case 1:  // steering wheel
      controller->mobileControls = true;
      controller->steeringWheelControl = true;
      controller->tiltSteering = false;
      break;
    case 2:  // buttons
      controller->mobileControls = true;
      controller->steeringWheelControl = false;
      controller->tiltSteering = false;
      break;
    case 3:  // tilt
      controller->mobileControls = true;
      controller->steeringWheelControl = false;
      controller->tiltSteering = true;
      break;
    default: break;  // a style the game never writes leaves the switches as they are
  }
}

void VehicleManager::StartEngine() {
  if (engine::VehicleController* controller = SelectedVehicleController()) controller->KillOrStartEngine();
}

}  // namespace game
