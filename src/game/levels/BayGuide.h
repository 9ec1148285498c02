#pragma once
// BayGuide: on a parking area, beside its ParkingAreaController. While a "Vehicle" is inside
// the bay it says how far the vehicle's centre stands from the passing spot and how straight
// the vehicle stands in the bay; the HUD's BayGuidePanel draws it.
//
// - The offset is measured on the ground, between the vehicle root's origin (the middle of its
//   footprint) and the passing spot's centre.
// - The angle is how far the vehicle's length turns away from the bay's, either way round
//   (a car parked nose in or tail in stands straight): 0 to 90 degrees.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}  // namespace engine

namespace game {

class BayGuide : public engine::Behaviour {
 public:
  struct Reading {
    float offset = 0.0f;  // metres from the spot
    float angle = 0.0f;   // degrees from straight, 0..90
    // The vehicle in the bay's frame: its centre (x across, z along) and its heading, in
    // degrees from the bay's -z towards its +x (-180..180).
    glm::vec2 local{0.0f};
    float heading = 0.0f;
  };

  // The passing cube, whose centre is the spot (scene data).
  engine::Ref<engine::GameObject> passingSpot;
  // The bay's width (across, x) and length (along, z) in metres (scene data).
  glm::vec2 baySize{0.0f};

  static Reading Measure(const engine::Transform& bay, const glm::vec3& spot, const engine::Transform& vehicle);

  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;
  void OnDisable() override;

  bool inBay() const { return static_cast<bool>(vehicle_); }
  engine::GameObject* vehicle() const { return vehicle_ ? vehicle_.get() : nullptr; }
  // The reading of the vehicle inside; zeros when none is.
  Reading Read() const;

 private:
  engine::Ref<engine::GameObject> vehicle_;
};

}  // namespace game
