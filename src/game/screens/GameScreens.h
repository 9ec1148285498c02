#pragma once
// GameScreens: the names of the game's fifteen screens, numbered as declared. Each screen's
// object carries its GameScreen and its handler (MainScreenHandler on MainScreen, and so on).

namespace game {

enum class GameScreens {
  MainScreen = 0,
  SettingsScreen = 1,
  QuitGameScreen = 2,
  BeginnerLevelsScreen = 3,
  IntermediateLevelsScreen = 4,
  AdvanceLevelsScreen = 5,
  ExpertLevelsScreen = 6,
  GarageScreen = 7,
  LoadingScreen = 8,
  GamePlayScreen = 9,
  GamePausedScreen = 10,
  LevelPassedScreen = 11,
  LevelFailedScreen = 12,
  AboutUsScreen = 13,
  SplashScreen = 14,
};

inline constexpr int GameScreensCount = 15;

// The member's name, for messages.
inline const char* GameScreensName(GameScreens screen) {
  static const char* const names[GameScreensCount] = {
      "MainScreen",
      "SettingsScreen",
      "QuitGameScreen",
      "BeginnerLevelsScreen",
      "IntermediateLevelsScreen",
      "AdvanceLevelsScreen",
      "ExpertLevelsScreen",
      "GarageScreen",
      "LoadingScreen",
      "GamePlayScreen",
      "GamePausedScreen",
      "LevelPassedScreen",
      "LevelFailedScreen",
      "AboutUsScreen",
      "SplashScreen",
  };
  const int i = static_cast<int>(screen);
  return i >= 0 && i < GameScreensCount ? names[i] : "an unknown screen";
}

}  // namespace game
