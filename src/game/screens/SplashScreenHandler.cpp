/*
 * Start fills in the notice and queues DisplayMainScreen on a timer, which then swaps screens
 * through UIManager.
 */
#include "game/screens/SplashScreenHandler.h"

#include "game/ads/AdmobManager.h"
#include "game/platform/Platform.h"
#include "game/screens/UIManager.h"

namespace game {

std::string SplashScreenHandler::CopyrightText(int year, const std::string& notice) {
  // UTF-8 bytes of the © sign, so 2024 and "Acme" give "© 2024 Acme".
  return "\xC2\xA9 " + std::to_string(year) + " " + notice;
}

void SplashScreenHandler::Start() {
  copyrightsText->text = CopyrightText(platform::CurrentYear(), notice);
  // Only schedules the call, so the banner below is hidden without waiting.
  Invoke(&SplashScreenHandler::DisplayMainScreen, 3.0f);
  AdmobManager::Instance()->HideBannerAd();
}

void SplashScreenHandler::DisplayMainScreen() {
  UIManager::Instance()->ActivateSpecificScreen(GameScreens::MainScreen);
}

}  // namespace game
