#pragma once
// StruckObstacle: what failed the running level, on the gameplay screen. The collision rules
// record the obstacle just before they fail the level; a new level's start clears it. The
// failed card names it and the scripts' state reports it (`level.struck`).
#include <optional>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "game/levels/ObstacleKind.h"

namespace engine {
class GameObject;
}

namespace game {

class StruckObstacle : public engine::Behaviour {
 public:
  // Each time the gameplay screen is shown: a level starts.
  void OnEnable() override;

  // Keeps the first obstacle of the level; `point` is where the contact was, in the world.
  void Record(const engine::GameObject& obstacle, const glm::vec3& point);
  // The kind struck, none before a failure or when the obstacle tells no kind.
  std::optional<ObstacleKindId> kind() const { return kind_; }
  bool struck() const { return struck_; }
  // Where the car struck it: on a long wall or kerb, the place along it that matters.
  glm::vec3 point() const { return point_; }

  // The one on the gameplay screen, or nullptr outside the game's screens.
  static StruckObstacle* Current();

 private:
  bool struck_ = false;
  std::optional<ObstacleKindId> kind_;
  glm::vec3 point_{0.0f};
};

}  // namespace game
