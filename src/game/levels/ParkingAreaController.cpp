/*
 * Swaps two objects when a vehicle touches or leaves the area: entering hides one and shows the
 * other, and leaving does the reverse. Collisions with other objects change nothing.
 */
#include "game/levels/ParkingAreaController.h"

namespace game {

namespace {

bool IsVehicle(const engine::Collision& collision) {
  return collision.gameObject && collision.gameObject->CompareTag("Vehicle");
}

// An empty reference is skipped, so an area can have just one of the two objects.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void ParkingAreaController::OnCollisionEnter(const engine::Collision& collision) {
  if (!IsVehicle(collision)) return;
  SetActive(beforeParkingArea, false);
  SetActive(afterParkingArea, true);
}

void ParkingAreaController::OnCollisionExit(const engine::Collision& collision) {
  if (!IsVehicle(collision)) return;
  SetActive(beforeParkingArea, true);
  SetActive(afterParkingArea, false);
}

}  // namespace game
