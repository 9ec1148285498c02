#include "game/levels/VehicleCollidingHandler.h"

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "game/core/GameManager.h"
#include "game/core/PreferenceManager.h"
#include "game/core/Switch.h"
#include "game/levels/GamePlayScreenHandler.h"
#include "game/levels/StruckObstacle.h"
#include "game/levels/ShowMe.h"
#include "game/platform/Platform.h"
#include "game/screens/UIManager.h"

namespace game {

namespace {

GamePlayScreenHandler* Hud() {
  auto ui = UIManager::Instance();
  return ui ? ui->Handler<GamePlayScreenHandler>(GameScreens::GamePlayScreen) : nullptr;
}

bool LevelFailed() { return GameManager::Instance() && GameManager::Instance()->isLevelFailed; }

// Once a result or pause button has sent the game to the loading screen, the old course is
// on its way out: a contact in its last frames must not fail (or pass) the level being loaded.
bool LeavingLevel() {
  auto ui = UIManager::Instance();
  return ui && !ui->IsShowing(GameScreens::GamePlayScreen);
}

void StopAnimator(engine::GameObject* object) {
  if (!object) return;
  if (auto* animator = object->GetComponent<engine::Animator>()) animator->SetEnabled(false);
}

}  // namespace

void VehicleCollidingHandler::OnCollisionEnter(const engine::Collision& collision) {
  engine::GameObject* other = collision.gameObject;
  if (!other || LeavingLevel()) return;
  GamePlayScreenHandler* hud = Hud();
  if (other->CompareTag("LevelPassedCube") && !LevelFailed()) {
    if (hud) hud->OnCollisionEnterWithPassingCube();
  }
  if (!other->CompareTag("Obstacle") || LevelFailed()) return;
  // Once the level has passed, its obstacles no longer count.
  if (hud && hud->IsLevelPassed()) return;
  // Kept before the failure, so the failed card can name what was hit.
  if (StruckObstacle* struck = StruckObstacle::Current()) struck->Record(*other, collision.point);
  FailLevel(*other, hud);
}

void VehicleCollidingHandler::FailLevel(engine::GameObject& obstacle, GamePlayScreenHandler* hud) {
  if (obstacle.name == "BarreraCylinder") StopAnimator(&obstacle);
  if (obstacle.name == "BarreraSupport") {
    engine::Transform* gate = obstacle.transform().parent();
    if (gate && gate->childCount() > 1) StopAnimator(gate->GetChild(1)->gameObject());
  }
  if (PreferenceManager::Vibration() == SwitchName(Switch::ON)) platform::Vibrate();
  if (platform::RandomRange(0, 2) == 0) GameManager::Instance()->DisplayRegularAd.Raise();
  GameManager::Instance()->isLevelFailed = true;
  ShowMe::NoteLevelFailed(PreferenceManager::LevelsSelected());
  // A failed level can never pass: a fill that was running stops here.
  if (hud) hud->StopLevelPassedLoading();
  GamePlayScreenHandler::HideDrivingControls();
  UIManager& ui = *UIManager::Instance();
  ui.HideScreen(GameScreens::SettingsScreen);
  ui.ActivateScreen(GameScreens::LevelFailedScreen);
}

void VehicleCollidingHandler::OnCollisionExit(const engine::Collision& collision) {
  engine::GameObject* other = collision.gameObject;
  if (!other || !other->CompareTag("LevelPassedCube")) return;
  if (GamePlayScreenHandler* hud = Hud()) hud->OnCollisionExitWithPassingCube();
}

}  // namespace game
