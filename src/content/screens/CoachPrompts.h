#pragma once
// The first-drive coach's prompts on the gameplay HUD, one beside each thing it points at.
namespace engine {
class GameObject;
}

namespace game {
class EngineHint;
class GamePlayScreenHandler;
}  // namespace game

namespace content {

// Adds the coach (game::FirstDriveCoach) to the gameplay screen with its five prompts, hidden,
// gives the engine hint the coach so the two never both speak, and registers the "coach" state.
void BuildCoachPrompts(engine::GameObject* screen, game::GamePlayScreenHandler* hud, game::EngineHint* engineHint);

}  // namespace content
