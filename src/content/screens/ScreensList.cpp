/*
 * Pairs each screen's id with the function that builds it, as one ordered table. Nothing is built
 * here: the entries only name the builders, which are called later with the canvas as parent.
 */
#include "content/screens/LevelScreens.h"
#include "content/screens/ScreenTemplates.h"

namespace content {

using game::GameScreens;
using game::Screens;

// Position matters as well as content: an overlay listed before the screen it opens over would be
// drawn beneath it.
std::vector<Screens> GameScreensList() {
  return {
      // Shown alone.
      {GameScreens::MainScreen, BuildMainScreen},
      {GameScreens::GarageScreen, BuildGarageScreen},
      {GameScreens::GamePlayScreen, BuildGamePlayScreen},
      {GameScreens::LoadingScreen, BuildLoadingScreen},
      {GameScreens::SplashScreen, BuildSplashScreen},
      // Over the main menu, the garage or a level.
      {GameScreens::BeginnerLevelsScreen, BuildBeginnerLevelsScreen},
      {GameScreens::IntermediateLevelsScreen, BuildIntermediateLevelsScreen},
      {GameScreens::AdvanceLevelsScreen, BuildAdvanceLevelsScreen},
      {GameScreens::ExpertLevelsScreen, BuildExpertLevelsScreen},
      {GameScreens::SettingsScreen, BuildSettingsScreen},
      {GameScreens::AboutUsScreen, BuildAboutUsScreen},
      {GameScreens::QuitGameScreen, BuildQuitGameScreen},
      // Over a level.
      {GameScreens::GamePausedScreen, BuildGamePausedScreen},
      {GameScreens::LevelPassedScreen, BuildLevelPassedScreen},
      {GameScreens::LevelFailedScreen, BuildLevelFailedScreen},
  };
}

}  // namespace content
