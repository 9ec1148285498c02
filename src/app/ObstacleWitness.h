#pragma once
// ObstacleWitness: records the first contact of its vehicle with an object tagged "Obstacle",
// whatever the game's rules make of it (after a pass they ignore obstacles). Automation puts
// it on the car it drives, so "no obstacle struck" is checked apart from the game's own latch.
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

namespace app {

struct ObstacleStrike {
  std::string name;       // the obstacle object's name ("Cone", "BarreraCylinder", ...)
  std::string parent;     // its parent's name, which tells the course part
  glm::vec3 point{0.0f};  // where they touched
  glm::vec3 carAt{0.0f};  // the car's position then
  double time = 0.0;      // game seconds since the witness's `since`
};

class ObstacleWitness : public engine::Behaviour {
 public:
  double since = 0.0;  // game time the strikes' times count from
  std::optional<ObstacleStrike> first;
  int strikes = 0;

  void OnCollisionEnter(const engine::Collision& collision) override;
};

// "Cone (under Obstacles) at x 1.20 z -3.40, 12.3 s into the drive"
std::string Describe(const ObstacleStrike& strike);

}  // namespace app
