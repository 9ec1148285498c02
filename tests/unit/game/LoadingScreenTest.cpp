/*
 * Runs the loading screen between the menu and play scenes and checks what it shows on the way.
 * Pure functions turn a load's progress into slider values and percentage text, and they are
 * tested first without a scene. The fixture then sets the target scene, activates the loading
 * screen and steps frames until that screen hands over. Along the way the tests check the bar, the
 * text, the music track, the banner and the screen that follows.
 */
#include "ScreenFlowFixture.h"

#include <string>
#include <vector>

#include "engine/ui/Slider.h"
#include "game/core/GameManager.h"
#include "game/core/PreferenceManager.h"
#include "game/screens/LoadingScreenHandler.h"

using game::GameManager;
using game::GameScreens;
using game::LoadingScreenHandler;
using game::PreferenceManager;
using game::Track;
using game::UIManager;

namespace {

TEST(LoadingPercentTest, WholePercentagesWithHalvesToTheEvenNeighbour) {
  // The exact halves show the rule: 0.625 is 62.5 and goes down to 62, while 0.375 is 37.5 and
  // goes up to 38. Anything from 0.996 up already reads 100%.
  const std::pair<float, const char*> cases[] = {
      {0.0f, "0%"},    {0.45f, "45%"},   {0.625f, "62%"}, {0.125f, "12%"}, {0.375f, "38%"},
      {0.875f, "88%"}, {0.999f, "100%"}, {1.0f, "100%"},  {0.004f, "0%"},  {0.996f, "100%"},
  };
  for (auto [progress, text] : cases) EXPECT_EQ(LoadingScreenHandler::PercentText(progress), text) << progress;
}

// Progress is divided by 0.9 and capped at 1: 0.45 gives 0.5, and 1.0, which would give 1.11,
// stays at 1.
TEST(LoadingPercentTest, TheLoadsProgressOfPointNineFillsTheSlider) {
  EXPECT_FLOAT_EQ(LoadingScreenHandler::SliderProgress(0.0f), 0.0f);
  EXPECT_FLOAT_EQ(LoadingScreenHandler::SliderProgress(0.45f), 0.5f);
  EXPECT_FLOAT_EQ(LoadingScreenHandler::SliderProgress(0.9f), 1.0f);
  EXPECT_FLOAT_EQ(LoadingScreenHandler::SliderProgress(1.0f), 1.0f);
}

// Adds to the screen flow fixture a way to start a load and a recorder of what the screen shows in
// each frame.
class LoadingScreenTest : public ScreenFlowTest {
 protected:
  LoadingScreenHandler& loading() { return Handler<LoadingScreenHandler>(GameScreens::LoadingScreen); }
  // As the level buttons and the home buttons do: in a level from choosing it until going home.
  void Load(int sceneIndex) {
    GameManager::Instance()->isGameStarted = sceneIndex == 1;
    // Here levelNumber is the scene's build index, not the level the player chose. It must be set
    // before the screen is activated, since the activation starts the load.
    loading().levelNumber = sceneIndex;
    ui().ActivateSpecificScreen(GameScreens::LoadingScreen);
  }
  static int scene() { return engine::Engine::Get().scenes().activeScene()->buildIndex(); }
  // Frames until the loading screen hands over (at most 60); what it showed before each frame,
  // the first entry being the state the activation left.
  struct Shown {
    float value;
    std::string text;
  };
  // The list holds one entry more than the frames run, so its size minus 1 is the load's length.
  // The limit of 60 ends the loop if the load never finishes; callers notice that by the length.
  std::vector<Shown> FramesUntilLoaded() {
    std::vector<Shown> shown{{loading().FillingSlider->value(), loading().progressTxt->text}};
    for (int i = 0; i < 60 && ui().IsShowing(GameScreens::LoadingScreen); ++i) {
      Frames(1);
      shown.push_back({loading().FillingSlider->value(), loading().progressTxt->text});
    }
    return shown;
  }
};

// Headless, the play scene's build takes three frames (the builder's call and two steps, the
// switch in the last).
constexpr size_t kPlaySceneLoadFrames = 3;

TEST_F(LoadingScreenTest, ThePlaySceneEndsWithTheGameplayScreenAndTheSelectedCategorysTrack) {
  struct Case {
    int level;
    Track track;
  };
  // 48 and 49 lie on either side of the border between two categories, so an off-by-one there
  // picks the wrong track.
  for (const Case& c : {Case{1, Track::BeginnerCategory}, Case{48, Track::IntermediateCategory},
                        Case{49, Track::AdvanceCategory}, Case{73, Track::ExpertCategory}}) {
    SCOPED_TRACE(c.level);
    // Each case starts the scene anew on top of the fixture's own SetUp, so no screen or track is
    // left over from the previous case.
    SetUp();
    ToMainMenu();
    PreferenceManager::SetLevelsSelected(c.level);
    // These leftovers from a pretended earlier load make the checks for an empty bar and 0%
    // meaningful.
    loading().FillingSlider->SetValue(0.7f);
    loading().progressTxt->text = "77%";
    Load(1);
    EXPECT_EQ(Showing(), Only(GameScreens::LoadingScreen));
    EXPECT_FALSE(ads().bannerVisible()) << "the loading screen hides the banner";
    EXPECT_FLOAT_EQ(loading().FillingSlider->value(), 0.0f) << "every load starts from an empty bar";
    EXPECT_EQ(loading().progressTxt->text, "0%") << "the first step writes the percentage";
    const std::vector<Shown> shown = FramesUntilLoaded();
    EXPECT_EQ(shown.size() - 1, kPlaySceneLoadFrames);
    EXPECT_EQ(scene(), 1);
    EXPECT_EQ(Showing(), Only(GameScreens::GamePlayScreen));
    EXPECT_EQ(audio().currentTrack, c.track);
    ASSERT_GE(shown.size(), 2u);
    // The last entry was taken after the handover and must repeat the text of the frame before it.
    EXPECT_EQ(shown.back().text, shown[shown.size() - 2].text) << "the frame the load completes writes no percentage";
    EXPECT_FALSE(ads().bannerVisible());
  }
}

TEST_F(LoadingScreenTest, ALevelNumberOutsideTheCategoriesSelectsNoTrack) {
  ToMainMenu();
  // 97 belongs to no category, so the menu's track must simply stay selected while the scene loads
  // as usual.
  PreferenceManager::SetLevelsSelected(97);
  Load(1);
  Frames(kPlaySceneLoadFrames);
  EXPECT_EQ(scene(), 1);
  EXPECT_EQ(audio().currentTrack, Track::MianMenu);
}

TEST_F(LoadingScreenTest, GoingHomeShowsTheMainMenuWithTheBannerAndRestartsTheMenuTrack) {
  ToMainMenu();
  PreferenceManager::SetLevelsSelected(30);
  Load(1);
  Frames(kPlaySceneLoadFrames);
  // The two seconds let the level's music run on, so a time under 0.1 s after going home shows
  // that the menu track began afresh.
  Run(2.0f);
  Load(0);
  Frames(2);
  EXPECT_EQ(scene(), 0);
  EXPECT_EQ(Showing(), Only(GameScreens::MainScreen)) << "no splash on the way back";
  EXPECT_EQ(audio().currentTrack, Track::MianMenu);
  EXPECT_LT(audio().backgroundTrackAudioSource->time(), 0.1f);
  // The banner is checked a little later than the screen, as it need not be up in the very frame
  // of the handover.
  Run(0.2f);
  EXPECT_TRUE(ads().bannerVisible());
  EXPECT_EQ(UIManager::Instance().get(), &ui()) << "the screens carried on through both loads";
}

TEST_F(LoadingScreenTest, TheBarAndThePercentageMoveWithThePlaySceneBuiltOverSeveralFrames) {
  std::vector<std::vector<std::string>> texts;
  // The load is run twice from a fresh start, and the texts of both runs are compared at the end
  // to show that it does not vary.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    SetUp();
    ToMainMenu();
    PreferenceManager::SetLevelsSelected(1);
    Load(1);
    const std::vector<Shown> shown = FramesUntilLoaded();
    ASSERT_EQ(Showing(), Only(GameScreens::GamePlayScreen));
    ASSERT_EQ(shown.size() - 1, kPlaySceneLoadFrames) << "the same frames on every run";
    // Every frame of the load but the last moves the bar, and the text is its rounded percent.
    std::vector<std::string> run_texts;
    // Skips the starting state and the completing frame. With three frames that leaves entries 1
    // and 2, at one third and two thirds, reading 33% and 67%.
    for (size_t i = 1; i + 1 < shown.size(); ++i) {
      EXPECT_GT(shown[i].value, shown[i - 1].value) << "frame " << i;
      EXPECT_LT(shown[i].value, 1.0f) << "frame " << i;
      EXPECT_EQ(shown[i].text, LoadingScreenHandler::PercentText(shown[i].value)) << "frame " << i;
      run_texts.push_back(shown[i].text);
    }
    // Headless nothing prepares the scene: the steps share the whole bar.
    for (size_t i = 1; i + 1 < shown.size(); ++i)
      EXPECT_NEAR(shown[i].value, float(i) / float(kPlaySceneLoadFrames), 1e-5f) << "frame " << i;
    texts.push_back(run_texts);
  }
  EXPECT_EQ(texts[0], texts[1]);
}

}  // namespace
