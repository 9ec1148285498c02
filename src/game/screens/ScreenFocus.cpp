/*
 * Each frame notes which control the top screen had focused, works out which screen is on top now,
 * and points the menu focus at it. topmost_ and showing_ carry one frame's answer into the next,
 * which is how a newly opened screen is told from one that was only uncovered.
 */
#include "game/screens/ScreenFocus.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiFocus.h"
#include "game/screens/GameScreen.h"
#include "game/screens/UIManager.h"

namespace game {

void ScreenFocus::FocusMain(GameScreens screen) {
  engine::UiFocus& focus = engine::Engine::Get().Service<engine::UiFocus>();
  GameScreen* gameScreen = UIManager::Instance()->Screen(screen);
  if (gameScreen && gameScreen->mainButton) focus.Focus(gameScreen->mainButton.get());
  // Without a main button that took the focus, the first candidate gets it; with no candidates the
  // focus is cleared.
  if (focus.focused()) return;
  const std::vector<engine::Selectable*> all = focus.Candidates();
  focus.Focus(all.empty() ? nullptr : all.front());
}

void ScreenFocus::Update() {
  if (!UIManager::HasInstance()) return;
  const UIManager& ui = *UIManager::Instance();
  engine::UiFocus& focus = engine::Engine::Get().Service<engine::UiFocus>();

  // What the screen on top had, while it is still the root, for when it comes back on top.
  if (topmost_ && focus.root()) remembered_[*topmost_] = focus.focused();

  std::set<GameScreens> showing;
  for (const auto& [name, ref] : ui.UIScreensReferences)
    if (ui.IsShowing(name)) showing.insert(name);
  // A closed screen is forgotten, so reopening it starts at its main button again.
  for (auto it = remembered_.begin(); it != remembered_.end();)
    it = showing.count(it->first) ? std::next(it) : remembered_.erase(it);

  std::optional<GameScreens> top = ui.TopmostScreen();
  if (top == GameScreens::GamePlayScreen) top.reset();
  GameScreen* screen = top ? ui.Screen(*top) : nullptr;
  focus.SetRoot(screen ? screen->gameObject() : nullptr);

  if (top && top != topmost_) {
    // showing_ still holds the previous frame's screens: one found there was merely covered.
    const bool opened = showing_.count(*top) == 0;
    auto back = remembered_.find(*top);
    if (!opened && back != remembered_.end() && back->second) focus.Focus(back->second.get());
    if (opened || !focus.focused()) FocusMain(*top);
  } else if (top && !focus.focused()) {
    FocusMain(*top);
  }
  topmost_ = top;
  showing_ = std::move(showing);
}

}  // namespace game
