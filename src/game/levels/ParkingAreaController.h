#pragma once
// ParkingAreaController: on a parking area; shows `afterParkingArea` while a "Vehicle" stands
// on the area and `beforeParkingArea` otherwise. It has no say in the level's outcome.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class ParkingAreaController : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> beforeParkingArea;
  engine::Ref<engine::GameObject> afterParkingArea;

  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;
};

}  // namespace game
