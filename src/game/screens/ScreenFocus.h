#pragma once
// ScreenFocus: tells the menu focus (engine::UiFocus) which screen the keys and the pad speak
// to, and where its focus starts. Lives beside the screen manager and survives scene loads
// with it.
//
// - The root is the topmost showing screen (UIManager::TopmostScreen), none while that is the
//   gameplay HUD: there the arrows steer and pad A is the handbrake.
// - A screen that opens focuses its main button (GameScreen::mainButton). A screen that comes
//   back on top because the one over it closed gets back the control it had.
// - When the focused control stops being a candidate (hidden, no longer interactable), the
//   screen's main button takes the focus again.
#include <map>
#include <optional>
#include <set>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "game/screens/GameScreens.h"

namespace game {

class ScreenFocus : public engine::Behaviour {
 public:
  void Update() override;

 private:
  void FocusMain(GameScreens screen);

  std::optional<GameScreens> topmost_;
  std::set<GameScreens> showing_;
  std::map<GameScreens, engine::Ref<engine::Selectable>> remembered_;
};

}  // namespace game
