#pragma once
// What a behaviour is told when a physical contact begins or ends.
#include <glm/vec3.hpp>

namespace engine {

class GameObject;

struct Collision {
  GameObject* gameObject = nullptr;  // the other object of the contact
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec3 relativeVelocity{0.0f};
};

}  // namespace engine
