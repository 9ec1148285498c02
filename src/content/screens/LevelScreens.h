#pragma once
// The templates of the level lists, the gameplay HUD and the pause and result screens, in the
// game's visual language (content/ui). Each builds its screen hidden under the screens canvas,
// with its GameScreen, its handler and the handler's references.
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

// The level list of category 1 (Beginner) to 4 (Expert): 24 level buttons, each with its
// number on it, and the close button.
engine::GameObject* BuildLevelsScreen(engine::Transform* canvas, int category);
engine::GameObject* BuildBeginnerLevelsScreen(engine::Transform* canvas);
engine::GameObject* BuildIntermediateLevelsScreen(engine::Transform* canvas);
engine::GameObject* BuildAdvanceLevelsScreen(engine::Transform* canvas);
engine::GameObject* BuildExpertLevelsScreen(engine::Transform* canvas);

// Over a running level: pause and settings top left, engine and headlights under them, and
// the level-passed loading window in the middle (hidden until the vehicle is on the cube).
engine::GameObject* BuildGamePlayScreen(engine::Transform* canvas);
engine::GameObject* BuildGamePausedScreen(engine::Transform* canvas);
engine::GameObject* BuildLevelPassedScreen(engine::Transform* canvas);
engine::GameObject* BuildLevelFailedScreen(engine::Transform* canvas);

}  // namespace content
