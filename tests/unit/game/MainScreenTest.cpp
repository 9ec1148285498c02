/*
 * Presses the main menu's buttons on the running menu scene and checks the highlights, panels,
 * screens and music that follow. Most tests first bring up the menu, press a button by its
 * handler's name and then run time forward, because panels take about half a second to slide and
 * some screens open only after that. Stored preferences are shared between the buttons and the
 * audio, so the music tests check the store, the sprite and the mute together. The last test
 * resizes the window during a slide.
 */
#include <glm/geometric.hpp>

#include "ScreenFlowFixture.h"
#include "engine/audio/AudioSource.h"
#include "game/core/PreferenceManager.h"
#include "game/screens/MainScreenHandler.h"

using game::GameScreens;
using game::MainScreenHandler;
using game::PreferenceManager;
using game::Track;

namespace {

class MainScreenTest : public ScreenFlowTest {
 protected:
  static MainScreenHandler& menu() { return Handler<MainScreenHandler>(GameScreens::MainScreen); }
  static glm::vec3 Pos(const engine::Ref<engine::GameObject>& go) { return go->transform().position(); }
  // Lists the four highlights in category order, so index 0 belongs to category 1.
  static std::vector<bool> Highlights() {
    MainScreenHandler& m = menu();
    return {m.level1SelectionImage->activeSelf(), m.level2SelectionImage->activeSelf(),
            m.level3SelectionImage->activeSelf(), m.level4SelectionImage->activeSelf()};
  }
};

// Stores the music switch as off ahead of the scene's start, so the menu finds it that way when it
// first shows.
class MainScreenMusicOffTest : public MainScreenTest {
  void BeforeStart() override { PreferenceManager::SetMusic("OFF"); }
};

TEST_F(MainScreenTest, AfterStartUpTheBannerShowsNoCategoryIsHighlightedAndThePanelsRestIn) {
  ToMainMenu();
  EXPECT_TRUE(ads().bannerVisible());
  // The categories are 1 to 4; 5 stands for none, which is why no highlight is lit.
  EXPECT_EQ(menu().levelCategorySelected, 5);
  EXPECT_EQ(Highlights(), std::vector<bool>(4, false));
  EXPECT_EQ(menu().musicButton->sprite, menu().musicOnSprite);
  EXPECT_FALSE(audio().backgroundTrackAudioSource->mute());
  EXPECT_EQ(Pos(menu().leftSide), Pos(menu().leftSideInPosition));
  EXPECT_EQ(Pos(menu().rightSide), Pos(menu().rightSideInPosition));
}

TEST_F(MainScreenMusicOffTest, WithMusicStoredOffTheMenuMutesTheTrackAsItShows) {
  ToMainMenu();
  EXPECT_TRUE(audio().backgroundTrackAudioSource->mute());
  // Muting must not stop the track, so that switching the music on again only has to lift the
  // mute.
  EXPECT_TRUE(audio().backgroundTrackAudioSource->isPlaying()) << "it runs on silently";
  EXPECT_EQ(menu().musicButton->sprite, menu().musicOffSprite);
}

TEST_F(MainScreenTest, ACategoryButtonHighlightsItsCategoryAndOpensItsListOverTheMenuWithTheClick) {
  ToMainMenu();
  // The panel's place is noted before any press, for comparison once all four lists have been
  // opened.
  const glm::vec3 rightAt = Pos(menu().rightSide);
  const GameScreens lists[] = {GameScreens::BeginnerLevelsScreen, GameScreens::IntermediateLevelsScreen,
                               GameScreens::AdvanceLevelsScreen, GameScreens::ExpertLevelsScreen};
  for (int category = 1; category <= 4; ++category) {
    SCOPED_TRACE(category);
    const int before = clicks();
    Press(GameScreens::MainScreen, "onlevelCategoryButtonClick", category);
    // The whole row is compared, so the previous category's highlight must have gone out as well.
    std::vector<bool> expected(4, false);
    expected[category - 1] = true;
    EXPECT_EQ(Highlights(), expected);
    EXPECT_TRUE(ui().IsShowing(lists[category - 1]));
    EXPECT_TRUE(ui().IsShowing(GameScreens::MainScreen));
    EXPECT_EQ(clicks(), before + 1);
    // The list lies over the menu and is closed by hand before the next category. Closing it this
    // way leaves the highlight lit, and the next press moves it.
    ui().HideScreen(lists[category - 1]);
  }
  // Waits longer than a slide takes, so a panel that had wrongly started to move would show by
  // now.
  Run(0.6f);
  EXPECT_EQ(Pos(menu().rightSide), rightAt) << "the panels stay in place";
  // A list's close button clears the highlight this way.
  menu().levelCategorySelected = 5;
  // The field alone does not change the pictures; this call brings the four highlights in line
  // with it.
  menu().DisplayLevelCategorySelectionImage();
  EXPECT_EQ(Highlights(), std::vector<bool>(4, false));
}

TEST_F(MainScreenTest, TheMusicButtonTogglesTheStoredSwitchAndTheMusicWithoutAClick) {
  ToMainMenu();
  // The count is taken once and compared after both presses, so neither direction of the switch
  // may make a sound.
  const int before = clicks();
  Press(GameScreens::MainScreen, "onMusicButtonClick");
  EXPECT_EQ(PreferenceManager::Music(), "OFF");
  EXPECT_EQ(menu().musicButton->sprite, menu().musicOffSprite);
  EXPECT_TRUE(audio().backgroundTrackAudioSource->mute());
  Press(GameScreens::MainScreen, "onMusicButtonClick");
  EXPECT_EQ(PreferenceManager::Music(), "ON");
  EXPECT_EQ(menu().musicButton->sprite, menu().musicOnSprite);
  EXPECT_FALSE(audio().backgroundTrackAudioSource->mute());
  EXPECT_EQ(clicks(), before);
}

TEST_F(MainScreenTest, AMusicTextOtherThanOnAndOffLeavesTheButtonAndTheStoreAlone) {
  ToMainMenu();
  // Writes the store directly, behind the menu's back. The press must then neither toggle nor
  // repair the unknown text, and the music stays audible.
  PreferenceManager::SetMusic("LOUD");
  engine::SpritePtr shown = menu().musicButton->sprite;
  Press(GameScreens::MainScreen, "onMusicButtonClick");
  EXPECT_EQ(PreferenceManager::Music(), "LOUD");
  EXPECT_EQ(menu().musicButton->sprite, shown);
  EXPECT_FALSE(audio().backgroundTrackAudioSource->mute());
}

TEST_F(MainScreenTest, SettingsAboutAndExitSlideThePanelsOutThenOpenOverTheMenuHalfASecondLater) {
  const std::pair<const char*, GameScreens> buttons[] = {
      {"onSettingsButtonClick", GameScreens::SettingsScreen},
      {"onAboutUsButtonClick", GameScreens::AboutUsScreen},
      {"onExitButtonClick", GameScreens::QuitGameScreen},
  };
  for (auto [handler, screen] : buttons) {
    SCOPED_TRACE(handler);
    // Each button needs a fresh menu with its panels in, because the previous round ended with
    // them out and a screen open on top.
    SetUp();
    ToMainMenu();
    const int before = clicks();
    Press(GameScreens::MainScreen, handler);
    EXPECT_EQ(clicks(), before + 1);
    // The checks at 0.4 s and 0.55 s enclose the half-second delay: the screen must still be
    // closed at the first and open at the second.
    Run(0.4f);
    EXPECT_FALSE(ui().IsShowing(screen));
    Run(0.15f);
    EXPECT_TRUE(ui().IsShowing(screen));
    EXPECT_TRUE(ui().IsShowing(GameScreens::MainScreen)) << "the menu stays beneath";
    EXPECT_EQ(Pos(menu().leftSide), Pos(menu().leftSideOutPosition));
    EXPECT_EQ(Pos(menu().rightSide), Pos(menu().rightSideOutPosition));
  }
}

TEST_F(MainScreenTest, TheGarageButtonStartsTheGarageTrackAndShowsTheGarageAloneHalfASecondLater) {
  ToMainMenu();
  Press(GameScreens::MainScreen, "onGarageButtonClick");
  // The music changes with the press itself, before the panels have moved; only the screen waits
  // for the slide.
  EXPECT_EQ(audio().currentTrack, Track::Garage);
  EXPECT_EQ(audio().backgroundTrackAudioSource->clip(), audio().GarageTrack);
  Run(0.55f);
  EXPECT_EQ(Showing(), Only(GameScreens::GarageScreen));
}

TEST_F(MainScreenTest, ShowingTheMenuAgainRunsItsActivationAgain) {
  ToMainMenu();
  // Sets a category without opening its list, so that there is something for the next activation
  // to clear.
  menu().levelCategorySelected = 2;
  menu().DisplayLevelCategorySelectionImage();
  // Showing the garage takes the menu away, so the next call is a real new activation and not a
  // repeat on a visible screen.
  ui().ActivateSpecificScreen(GameScreens::GarageScreen);
  ui().ActivateSpecificScreen(GameScreens::MainScreen);
  EXPECT_EQ(menu().levelCategorySelected, 5);
  // No frame has run yet, so the activation itself must have put the panel at its outer point.
  EXPECT_EQ(Pos(menu().leftSide), Pos(menu().leftSideOutPosition)) << "the panels start their slide from out";
  Run(0.55f);
  EXPECT_EQ(Pos(menu().leftSide), Pos(menu().leftSideInPosition));
}

// A window resized (or a phone turned) during a slide moves the points with the layout; the
// panels end on the points where they now are, not where they were when the slide began.
TEST_F(MainScreenTest, APanelSlidingWhileTheWindowIsResizedEndsOnItsPointAsTheLayoutMovedIt) {
  ToMainMenu();
  const glm::vec3 rightInBefore = Pos(menu().rightSideInPosition);
  ui().ActivateSpecificScreen(GameScreens::GarageScreen);
  ui().ActivateSpecificScreen(GameScreens::MainScreen);
  // At 0.2 s the panels are still on their way. The resize falls in mid-slide, and the further 0.4
  // s go past its end.
  Run(0.2f);
  engine::Engine::Get().Service<engine::UiSystem>().SetScreenSize({900.0f, 700.0f});
  Run(0.4f);
  // Makes sure that the new size really moved the target; if it had not, the checks below would
  // pass without proving anything.
  ASSERT_NE(Pos(menu().rightSideInPosition), rightInBefore) << "the layout moves the right panel's point";
  // A small tolerance is allowed here, unlike the exact comparisons in the tests where the layout
  // stands still.
  EXPECT_LT(glm::distance(Pos(menu().rightSide), Pos(menu().rightSideInPosition)), 0.01f);
  EXPECT_LT(glm::distance(Pos(menu().leftSide), Pos(menu().leftSideInPosition)), 0.01f);

  // The same is done for the slide outwards, this time going back to the larger window, so both
  // directions must follow their moving points.
  Press(GameScreens::MainScreen, "onSettingsButtonClick");
  Run(0.2f);
  engine::Engine::Get().Service<engine::UiSystem>().SetScreenSize({1280.0f, 720.0f});
  Run(0.4f);
  EXPECT_LT(glm::distance(Pos(menu().rightSide), Pos(menu().rightSideOutPosition)), 0.01f);
  EXPECT_LT(glm::distance(Pos(menu().leftSide), Pos(menu().leftSideOutPosition)), 0.01f);
}

}  // namespace
