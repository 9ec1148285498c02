#pragma once
// ReferenceManager: the play scene's driving-controls and minimap canvases, which the screens
// switch off and on while a pause, settings or result screen covers the game.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/SingleInstance.h"

namespace game {

class ReferenceManager : public engine::Behaviour, public engine::SingleInstance<ReferenceManager> {
 public:
  // Where the game makes it: named when Instance() is used before that.
  static constexpr const char* instanceMadeIn =
      "the play scene's builder (see BuildPlayScene in src/content/scenes/PlayScene.cpp)";
  engine::Ref<engine::GameObject> rccCanvas;
  engine::Ref<engine::GameObject> miniMapanvas;

  void Awake() override { RegisterInstance(this, /*surviveLoads=*/false); }
};

}  // namespace game
