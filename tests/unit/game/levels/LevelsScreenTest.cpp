// The four level lists on the real menu scene, pressed through the UI: the faces drawn from
// the stored progress, the guard on levels not yet reached, the start of a level and the close
// button.
#include "PlayFixture.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/levels/LevelCategory.h"
#include "game/levels/LevelsScreenHandler.h"
#include "game/screens/MainScreenHandler.h"

using game::GameManager;
using game::GameScreens;
using game::LevelCategory;
using game::LevelsScreenHandler;
using game::LoadingScreenHandler;
using game::MainScreenHandler;
using game::PreferenceManager;

namespace {

// Opens the level lists from the menu, presses their buttons, and checks what is drawn, stored and
// shown next. A category from 1 to 4 picks its screen from this array at category - 1. The tests
// write a category's counter to the store, open the list from the menu, and compare the button
// faces with the number of levels that should be open. A list has to be closed, or the menu
// brought back, before the next one is opened.
constexpr GameScreens kLists[4] = {GameScreens::BeginnerLevelsScreen, GameScreens::IntermediateLevelsScreen,
                                   GameScreens::AdvanceLevelsScreen, GameScreens::ExpertLevelsScreen};

class LevelsScreenTest : public PlayTest {
 protected:
  static LevelsScreenHandler& list(int category) { return *ui().Handler<LevelsScreenHandler>(kLists[category - 1]); }
  // Presses a button of the main menu, so the menu must be up. The 0.6 s gives the list time to
  // open before its buttons are read.
  static void Open(int category) {
    Press(GameScreens::MainScreen, "onlevelCategoryButtonClick", category);
    Run(0.6f);
  }
  // Per button: true for the playable face (black number), false for the other (white).
  static std::vector<bool> Faces(int category) {
    std::vector<bool> out;
    LevelsScreenHandler& h = list(category);
    for (const auto& button : h.levelButtons) {
      // The sprite decides whether a button counts as open. The colour of the number, on its first
      // child, is then checked against that, so a face with mismatched parts fails here.
      const bool unlocked = button->GetComponent<engine::UiImage>()->sprite == h.levelUnlockedSprite;
      const glm::vec4 ink = button->transform().GetChild(0)->gameObject()->GetComponent<engine::Text>()->color;
      EXPECT_EQ(ink, unlocked ? glm::vec4(0, 0, 0, 1) : glm::vec4(1, 1, 1, 1));
      out.push_back(unlocked);
    }
    return out;
  }
  // The expected faces for a counter of k. It stops at 24, so the 25 of a completed category gives
  // 24 open levels, not an overrun.
  static std::vector<bool> FirstK(int k) {
    std::vector<bool> v(24, false);
    for (int i = 0; i < k && i < 24; ++i) v[i] = true;
    return v;
  }
};

TEST_F(LevelsScreenTest, EachListShowsItsTwentyFourNumbersAndOnlyLevelOneIsOpenAtFirst) {
  for (int category = 1; category <= 4; ++category) {
    Open(category);
    ASSERT_TRUE(Shows(kLists[category - 1]));
    ASSERT_EQ(list(category).levelButtons.size(), 24u);
    for (int n = 1; n <= 24; ++n) {
      auto* text =
          list(category).levelButtons[n - 1]->transform().GetChild(0)->gameObject()->GetComponent<engine::Text>();
      EXPECT_EQ(text->text, std::to_string(n));
    }
    EXPECT_EQ(Faces(category), FirstK(1));
    Press(kLists[category - 1], "onCloseButtonClick");
    Run(0.6f);
  }
}

TEST_F(LevelsScreenTest, ALevelNotYetReachedDoesNothingAndMakesNoSound) {
  Open(1);
  // Read after the list has opened, so the click of the category button is not counted.
  const int before = clicks();
  Press(GameScreens::BeginnerLevelsScreen, "onLevelButtonClick", 2);
  Frames(2);
  EXPECT_EQ(clicks(), before);
  EXPECT_TRUE(Shows(GameScreens::BeginnerLevelsScreen));
  EXPECT_EQ(PreferenceManager::LevelsSelected(), 1);
  EXPECT_FALSE(GameManager::Instance()->isGameStarted);
}

// The counter is the furthest open level in the category, the button counts from 1 within its
// list, and the level is the number in the whole game.
struct Start {
  int category;
  int counter;
  int button;
  int level;
};

TEST_F(LevelsScreenTest, AReachedLevelStartsThroughTheLoadingScreen) {
  // The level is (category - 1) * 24 + button: category 3, button 7 gives 48 + 7 = 55. The rows
  // take the furthest open level, the last level of a completed category, and in the last row one
  // below the counter.
  const Start cases[] = {{1, 1, 1, 1}, {3, 7, 7, 55}, {2, 25, 24, 48}, {4, 25, 24, 96}, {4, 3, 1, 73}};
  for (const Start& c : cases) {
    SCOPED_TRACE(c.level);
    LevelCategory::SetLevelsUnlocked(c.category, c.counter);
    // The previous case leaves this true, so without the reset the later check would pass even if
    // the press did nothing.
    GameManager::Instance()->isGameStarted = false;
    Open(c.category);
    EXPECT_EQ(Faces(c.category), FirstK(c.counter));
    const int before = clicks();
    Press(kLists[c.category - 1], "onLevelButtonClick", c.button);
    EXPECT_EQ(PreferenceManager::LevelsSelected(), c.level);
    // The same 1 is expected for every row; the chosen level itself is passed on through the
    // stored selection.
    EXPECT_EQ(ui().Handler<LoadingScreenHandler>(GameScreens::LoadingScreen)->levelNumber, 1);
    EXPECT_TRUE(GameManager::Instance()->isGameStarted);
    EXPECT_EQ(Showing(), std::vector<GameScreens>{GameScreens::LoadingScreen});
    EXPECT_EQ(clicks(), before + 1);
    // Back to the menu for the next case, the way the game would.
    ui().ActivateSpecificScreen(GameScreens::MainScreen);
    Run(1.0f);
  }
}

TEST_F(LevelsScreenTest, CloseClearsTheCategoryHighlightAndLeavesTheMenuShowing) {
  Open(3);
  auto& menu = *ui().Handler<MainScreenHandler>(GameScreens::MainScreen);
  EXPECT_EQ(menu.levelCategorySelected, 3);
  EXPECT_TRUE(menu.level3SelectionImage->activeSelf());
  const int before = clicks();
  Press(GameScreens::AdvanceLevelsScreen, "onCloseButtonClick");
  // One past the four categories, which is the value for none selected.
  EXPECT_EQ(menu.levelCategorySelected, 5);
  EXPECT_FALSE(menu.level3SelectionImage->activeSelf());
  EXPECT_EQ(Showing(), std::vector<GameScreens>{GameScreens::MainScreen});
  EXPECT_EQ(clicks(), before + 1);
}

TEST_F(LevelsScreenTest, FacesAreRedrawnFromTheStoreEachTimeTheListOpens) {
  Open(2);
  EXPECT_EQ(Faces(2), FirstK(1));
  Press(GameScreens::IntermediateLevelsScreen, "onCloseButtonClick");
  Run(0.6f);
  // Changed while the list is closed, so the new faces can only come from a fresh read of the
  // store when it opens again.
  LevelCategory::SetLevelsUnlocked(2, 9);
  Open(2);
  EXPECT_EQ(Faces(2), FirstK(9));
}

}  // namespace
