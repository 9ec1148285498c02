#pragma once
// GameManager: game-wide flags and the regular-ad event. One instance, survives scene loads.
#include "engine/core/Behaviour.h"
#include "engine/core/SingleInstance.h"
#include "engine/events/Event.h"

namespace game {

class GameManager : public engine::Behaviour, public engine::SingleInstance<GameManager> {
 public:
  // Where the game makes it: named when Instance() is used before that.
  static constexpr const char* instanceMadeIn =
      "the scene builder that makes the managers (see BuildMenuScene in src/content/scenes/MenuScene.cpp)";
  // Raised when a passed level's end animation completes, and on half of the obstacle hits.
  engine::Event<> DisplayRegularAd;
  // True while the player is in a level, from choosing it until going home.
  bool isGameStarted = false;
  // True from the first obstacle contact of a level until the level-failed screen is left.
  bool isLevelFailed = false;

  void Awake() override;
  void Start() override;
};

}  // namespace game
