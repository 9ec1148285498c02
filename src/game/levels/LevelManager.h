#pragma once
// LevelManager: the play scene's level catalogue, its category dressing and the progression
// rule. One instance per load of the play scene (it does not survive loads).
//
// - Before the first frame it dresses the scene for the selected level's category
//   (SetEnvironment: the light's intensity, the sky, the one active surroundings) and then
//   activates that level's course and puts the selected vehicle on its start (SetLevel).
// - UpdateLevels, called once when a level has passed, opens the next level of the category
//   when the level just passed was the furthest one reached.
// - "LEVEL_SELECTED" and the counters are read from the store at each use; a level number
//   outside 1..96 belongs to no category and SetEnvironment and UpdateLevels then do nothing.
// - The catalogue must hold exactly 96 levels, each with a course and a start (scene data).
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SingleInstance.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "game/levels/Level.h"

namespace game {

class LevelManager : public engine::Behaviour, public engine::SingleInstance<LevelManager> {
 public:
  // Where the game makes it: named when Instance() is used before that.
  static constexpr const char* instanceMadeIn =
      "the play scene's builder (see BuildPlayScene in src/content/scenes/PlayScene.cpp)";
  static constexpr int kLevelCount = 96;

  engine::Ref<engine::Light> DirectionalLight;
  engine::MaterialPtr BeginnerLevelSkyBox;
  engine::MaterialPtr IntermediateLevelSkyBox;
  engine::MaterialPtr AdvanceLevelSkyBox;
  engine::MaterialPtr ExpertLevelSkyBox;
  engine::Ref<engine::GameObject> BeginnerLevel;
  engine::Ref<engine::GameObject> IntermediateLevel;
  engine::Ref<engine::GameObject> AdvanceLevel;
  engine::Ref<engine::GameObject> ExpertLevel;
  std::vector<Level> levels;

  void Awake() override;
  void Start() override;

  void SetLevel();
  void UpdateLevels();

 private:
  void SetEnvironment();
};

}  // namespace game
