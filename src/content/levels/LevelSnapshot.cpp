#include "content/levels/LevelSnapshot.h"

#include <nlohmann/json.hpp>

#include "engine/device/StateRegistry.h"
#include "game/core/PreferenceManager.h"
#include "game/levels/EngineHint.h"
#include "game/levels/GamePlayScreenHandler.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelTitle.h"
#include "game/levels/StruckObstacle.h"
#include "game/levels/LevelRunRecorder.h"
#include "game/screens/UIManager.h"

namespace content {

namespace {

// 0 until the running level has passed, then the stars that pass earned.
int StarsEarned(game::GameScreen* screen) {
  auto* run = screen->gameObject()->GetComponent<game::LevelRunRecorder>();
  return run ? run->stars() : 0;
}

nlohmann::json Level() {
  if (!game::LevelManager::Instance() || !game::UIManager::Instance()) return nullptr;
  game::GameScreen* screen = game::UIManager::Instance()->Screen(game::GameScreens::GamePlayScreen);
  auto* hud = screen ? screen->gameObject()->GetComponent<game::GamePlayScreenHandler>() : nullptr;
  if (!hud) return nullptr;
  nlohmann::json report = {{"number", game::PreferenceManager::LevelsSelected()},
                           {"fill", hud->fillingOuterImage ? hud->fillingOuterImage->fillAmount() : 0.0f},
                           {"loading", hud->IsDisplayLoading()},
                           {"passed", hud->IsLevelPassed()},
                           {"struck", nullptr},
                           {"stars", StarsEarned(screen)}};
  // The kind of obstacle that failed the level; null until then (and for one of no kind).
  auto* struck = screen->gameObject()->GetComponent<game::StruckObstacle>();
  if (struck && struck->kind()) report["struck"] = game::ObstacleKindKey(*struck->kind());
  // The level's banner: its line, and whether it still shows.
  if (auto* title = screen->gameObject()->GetComponent<game::LevelTitle>()) {
    report["title"] = title->text ? title->text->text : std::string();
    report["banner"] = title->showing();
  }
  return report;
}

// Whether the engine button pulses with its hint; null outside a level.
nlohmann::json EngineHintShowing() {
  if (!game::LevelManager::Instance() || !game::UIManager::Instance()) return nullptr;
  game::GameScreen* screen = game::UIManager::Instance()->Screen(game::GameScreens::GamePlayScreen);
  auto* hint = screen ? screen->gameObject()->GetComponent<game::EngineHint>() : nullptr;
  if (!hint) return nullptr;
  return hint->showing();
}

}  // namespace

void RegisterLevelSnapshot() {
  engine::StateRegistry::Get().Register("level", Level);
  engine::StateRegistry::Get().Register("engineHint", EngineHintShowing);
}

}  // namespace content
