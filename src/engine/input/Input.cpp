/*
 * Finds the input service through the engine and gives range-checked access to its touches.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"
#include "engine/core/Assert.h"

namespace engine {

InputSystem& Input::Service() { return Engine::Get().Service<InputSystem>(); }

// The reference points into a list that the next BeginFrame rebuilds, so copy the touch to keep
// it.
const Touch& Input::GetTouch(int index) {
  const auto& touches = Service().touches();
  ENGINE_REQUIRE(index >= 0 && index < static_cast<int>(touches.size()),
                 "GetTouch: index out of range, check touchCount()");
  return touches[static_cast<size_t>(index)];
}

}  // namespace engine
