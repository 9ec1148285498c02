/*
 * Fills the result card from the rating that LevelRunRecorder holds, and moves on through
 * SceneExit. The pass must be recorded before this screen is enabled, because the card is filled
 * only then.
 */
#include "game/levels/LevelPassedScreenHandler.h"

#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/core/PreferenceManager.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelRunRecorder.h"
#include "game/levels/SceneExit.h"
#include "game/screens/UIManager.h"

namespace game {

void LevelPassedScreenHandler::OnEnable() {
  ShowStars();
  if (!nextButton) return;
  auto* button = nextButton->GetComponent<engine::Button>();
  auto levels = LevelManager::Instance();
  if (!button || !levels) return;
  // With 96 entries, level 96 turns Next off and level 95 leaves it on.
  button->SetInteractable(PreferenceManager::LevelsSelected() != static_cast<int>(levels->levels.size()));
}

void LevelPassedScreenHandler::ShowStars() {
  GameScreen* play = UIManager::Instance() ? UIManager::Instance()->Screen(GameScreens::GamePlayScreen) : nullptr;
  auto* run = play ? play->gameObject()->GetComponent<LevelRunRecorder>() : nullptr;
  // Without a rated drive the card keeps the colours and texts it already has.
  if (!run || !run->result()) return;
  const StarResult& result = *run->result();
  // Same order as LevelStars::Lines, so one index picks the star, its line and both colours.
  const bool earned[3] = {result.parked, result.withinPar, result.clean()};
  const auto lines = LevelStars::Lines(result);
  for (size_t i = 0; i < 3; ++i) {
    if (stars[i]) stars[i]->color = earned[i] ? starEarnedColor : starMissedColor;
    if (!starLines[i]) continue;
    starLines[i]->text = lines[i];
    starLines[i]->color = earned[i] ? lineEarnedColor : lineMissedColor;
  }
  if (hint) hint->text = LevelStars::Hint(result.count());
}

void LevelPassedScreenHandler::OnNextButtonClick() {
  // Stored before leaving, since LevelManager reads the selection when the play scene starts.
  // There is no upper limit here; the disabled button is what keeps 96 from becoming 97.
  PreferenceManager::SetLevelsSelected(PreferenceManager::LevelsSelected() + 1);
  SceneExit::LeaveForScene(SceneExit::kPlayScene);
}

void LevelPassedScreenHandler::OnRestartButtonClick() { SceneExit::LeaveForScene(SceneExit::kPlayScene); }

void LevelPassedScreenHandler::OnHomeButtonClick() {
  if (auto game = GameManager::Instance()) game->isGameStarted = false;
  SceneExit::LeaveForScene(SceneExit::kMenuScene);
}

}  // namespace game
