#include "content/screens/ScreenTemplates.h"

namespace content {

std::vector<Screens> GameScreensList() {
  return {
      // Shown alone.
      {GameScreens::MainScreen, BuildMainScreen},
      {GameScreens::GarageScreen, BuildGarageScreen},
      {GameScreens::LoadingScreen, BuildLoadingScreen},
      {GameScreens::SplashScreen, BuildSplashScreen},
      // Over the main menu, the garage or a level.
      {GameScreens::SettingsScreen, BuildSettingsScreen},
      {GameScreens::AboutUsScreen, BuildAboutUsScreen},
      {GameScreens::QuitGameScreen, BuildQuitGameScreen},
  };
}

}  // namespace content
