#pragma once
// The parking sensors' distance bar (left edge, between the minimap and the steering wheel)
// and the bay guide's panel (just right of the top centre), on the gameplay screen.
namespace engine {
class GameObject;
}  // namespace engine

namespace content {

void BuildSensorsHud(engine::GameObject* gamePlayScreen);

}  // namespace content
