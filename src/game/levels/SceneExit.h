#pragma once
// SceneExit: how the pause and result screens leave the level. The loading screen is the only
// way between the scenes: it is told the scene (0 the menu scene, 1 the play scene, which
// builds "LEVEL_SELECTED") and shown alone, which hides every other screen.

namespace game {

class SceneExit {
 public:
  SceneExit() = delete;

  static constexpr int kMenuScene = 0;
  static constexpr int kPlayScene = 1;

  static void LeaveForScene(int sceneIndex);
  // The pause screen's buttons undo the pause first: time scale 1, then the music back at the
  // volume the player chose (full volume unless the settings turned it down).
  static void Unpause();
};

}  // namespace game
