#pragma once
// The builders of the game's two scenes, registered under build indices 0 and 1.
namespace engine {
class Camera;
class Scene;
class SceneSteps;
}  // namespace engine

namespace content {

// Build index 0: the managers that live for the whole run, the camera and the lot the menus
// are shown over. The lot and its cars are steps the first frame does without (the splash
// covers them); BuildMenuScene builds everything at once.
void BuildMenuScene(engine::Scene& scene);
void BuildMenuSceneStepped(engine::Scene& scene, engine::SceneSteps& steps);
// Build index 1: where the levels are played; built in steps, one a frame in a background load.
void BuildPlayScene(engine::Scene& scene, engine::SceneSteps& steps);

// The camera, sun and sky of a scene: a bright day over an open parking lot.
engine::Camera* BuildDaylightLot();

}  // namespace content
