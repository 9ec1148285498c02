#pragma once
// PointerEvent: a press, release, move or cancellation of a pointer, as the input service
// applies it, for pointer dispatch to the UI. The mouse is pointer kMouse (moves with no button
// held are hovers); each finger is its touch's fingerId. The wheel's pinch fingers press
// nothing and raise none.
#include <cstdint>

#include <glm/vec2.hpp>

namespace engine {

struct PointerEvent {
  static constexpr std::int64_t kMouse = -1;
  enum class Type { Down, Up, Move, Cancel };
  Type type = Type::Down;
  std::int64_t id = kMouse;
  glm::vec2 position{0.0f};
};

}  // namespace engine
