#pragma once
// SplashScreenHandler: the first screen of a run. It writes the maker's notice with the
// current year, hides the banner and hands over to the main menu three seconds later.
// Shown once per run: going back to the menu scene goes through the loading screen.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class SplashScreenHandler : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> copyrightsText;
  // The maker's notice, a build setting filled in by the scene.
  std::string notice;

  // Runs once, when the screen manager first shows the splash at start-up: after every
  // manager's own start step, so the banner it hides exists.
  void Start() override;
  void DisplayMainScreen();

  // "© ", the year, a space and the notice.
  static std::string CopyrightText(int year, const std::string& notice);
};

}  // namespace game
