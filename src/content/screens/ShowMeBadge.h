#pragma once
// The show-me drive's DEMO badge at the bottom centre of the gameplay HUD, between the steering
// controls and the pedals: hidden until a demo runs (game::DemoBadge switches it).
namespace engine {
class GameObject;
}  // namespace engine

namespace content {

void BuildShowMeBadge(engine::GameObject* hudScreen);

}  // namespace content
