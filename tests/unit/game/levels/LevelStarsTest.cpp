// The stars a pass earns: the rule (par time, standing straight, gear changes), what the card
// says of each, the best kept in the store, and the drive recorded in a real level up to its
// pass, shown on the passed card and the level list.
#include <cmath>

#include "PlayFixture.h"
#include "content/levels/VehiclePlacement.h"
#include "engine/store/MemorySettingsStore.h"
#include "engine/store/Settings.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/levels/LevelCategory.h"
#include "game/levels/LevelPassedScreenHandler.h"
#include "game/levels/LevelRunRecorder.h"
#include "game/levels/LevelStars.h"
#include "game/levels/LevelsScreenHandler.h"

using game::GameScreens;
using game::LevelStars;
using game::PreferenceManager;
using game::StarFacts;

namespace {

// Checks the stars from the bare rule up to the screens that show them. Rate turns a drive's time,
// heading and gear changes into a result, Lines puts that result into words, and KeepBestStars
// stores its count for Stored and CategoryTotal to read back. The play tests then take a car
// through a real level, where the recorder supplies those inputs and the passed card and level
// list show the outcome. The facts here mean a par of 40 s, a bay heading of 90 degrees and one
// gear change needed.
constexpr StarFacts kFacts{40, 90.0f, 1};

// What Rate is given along with kFacts, and the stars expected. Parking alone earns one, so no row
// expects fewer.
struct RateRow {
  const char* what;
  double seconds;
  float yaw;
  int gearChanges;
  int stars;
};

// Straightness and gear changes share one star, so missing either loses the same one. Headings are
// folded by half turns: 270 is 180 away from 90 and counts as 0 off, while 90 + 540 + 3 is 543
// away, which is three half turns and 3 degrees. The limit lies between 4.9 and 5.1 degrees and
// holds on both sides, as 84.9 shows.
const RateRow kRateRows[] = {
    {"on time, straight, the gear changes the route needs", 30.0, 90.0f, 1, 3},
    {"exactly on par is within it", 40.0, 90.0f, 1, 3},
    {"a frame over par is not", 40.02, 90.0f, 1, 2},
    {"fewer gear changes than the route is clean", 30.0, 90.0f, 0, 3},
    {"one gear change too many", 30.0, 90.0f, 2, 2},
    {"4.9 degrees off is straight", 30.0, 94.9f, 1, 3},
    {"5.1 degrees off is crooked", 30.0, 84.9f, 1, 2},
    {"tail in is straight too", 30.0, 270.0f, 1, 3},
    {"a turn and a half round, 3 degrees off", 30.0, 90.0f + 540.0f + 3.0f, 1, 3},
    {"across the bay", 30.0, 0.0f, 1, 2},
    {"slow and crooked", 90.0, 60.0f, 1, 1},
    {"slow with extra gear changes", 90.0, 90.0f, 5, 1},
};

TEST(LevelStarsRule, EachStarHasItsOwnCondition) {
  for (const RateRow& row : kRateRows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(LevelStars::Rate(kFacts, row.seconds, row.yaw, row.gearChanges).count(), row.stars);
  }
  // Nothing parked, nothing earned; and a course with no par gives no time star.
  EXPECT_EQ(game::StarResult{}.count(), 0);
  // One second would beat any real par, so the missing star can only come from the par of 0. The
  // two left are for parking and for standing straight.
  EXPECT_EQ(LevelStars::Rate({0, 90.0f, 1}, 1.0, 90.0f, 0).count(), 2);
}

TEST(LevelStarsRule, TheAngleOffStraightWrapsRoundAndIgnoresWhichEndIsIn) {
  // The plain difference is 358 degrees, but that is only 2 short of a full turn.
  EXPECT_NEAR(LevelStars::YawOffStraight(359.0f, 1.0f), 2.0f, 1e-4f);
  EXPECT_NEAR(LevelStars::YawOffStraight(-179.0f, 179.0f), 2.0f, 1e-4f);
  // A quarter turn is the largest angle possible: beyond it the other end of the car is nearer to
  // straight.
  EXPECT_NEAR(LevelStars::YawOffStraight(100.0f, 10.0f), 90.0f, 1e-4f);
  EXPECT_NEAR(LevelStars::YawOffStraight(190.0f, 10.0f), 0.0f, 1e-4f);
  // A heading that is not a number counts as the worst angle, so it cannot earn the star.
  EXPECT_EQ(LevelStars::YawOffStraight(NAN, 0.0f), 90.0f);
}

TEST(LevelStarsRule, TheCardSaysWhatEarnedOrMissedEachStar) {
  // The time is rounded up to whole seconds, so 37.2 reads as 38.
  auto lines = LevelStars::Lines(LevelStars::Rate({45, 0.0f, 0}, 37.2, 0.0f, 0));
  EXPECT_EQ(lines[0], "Parked");
  EXPECT_EQ(lines[1], "Within 45 s (took 38 s)");
  EXPECT_EQ(lines[2], "Straight, no gear change");
  lines = LevelStars::Lines(LevelStars::Rate({45, 0.0f, 1}, 45.3, 3.0f, 1));
  // Rounded up: a time just over par never reads as "took 45 s".
  EXPECT_EQ(lines[1], "Over 45 s (took 46 s)");
  EXPECT_EQ(lines[2], "Straight, 1 gear change");
  // The angle is rounded up as well, 7.2 to 8 and below 5.2 to 6, so a car just past the 5 degree
  // limit is not told that it stood 5 off. The number of changes needed is added only when the
  // driver made more than that.
  lines = LevelStars::Lines(LevelStars::Rate({45, 0.0f, 1}, 10.0, 7.2f, 3));
  EXPECT_EQ(lines[2], "8 deg off straight, 3 gear changes (1 needed)");
  lines = LevelStars::Lines(LevelStars::Rate({45, 0.0f, 0}, 10.0, 5.2f, 0));
  EXPECT_EQ(lines[2], "6 deg off straight");

  EXPECT_EQ(LevelStars::Hint(3), "Parked to perfection!");
  // Only the wording for three stars is fixed; the other two hints just have to differ from it.
  EXPECT_NE(LevelStars::Hint(2), LevelStars::Hint(3));
  EXPECT_NE(LevelStars::Hint(1), LevelStars::Hint(3));
}

// The settings are dropped before and after each test, so stars written by one test cannot turn up
// in the next.
class LevelStarsStoreTest : public testing::Test {
 protected:
  void SetUp() override { engine::SetSettings(nullptr); }
  void TearDown() override { engine::SetSettings(nullptr); }
};

TEST_F(LevelStarsStoreTest, AStoreWithoutStarsOrWithDamagedOnesReadsAsNone) {
  for (int level = 1; level <= 96; ++level) ASSERT_EQ(LevelStars::Stored(level), 0);
  // Only the first value is a star count. The others are below the range, above it, text instead
  // of a number, and the smallest 32-bit integer; each of them must read as no stars.
  engine::Settings().SetInt("LEVEL_STARS_1", 2);
  engine::Settings().SetInt("LEVEL_STARS_2", -1);
  engine::Settings().SetInt("LEVEL_STARS_3", 4);
  engine::Settings().SetString("LEVEL_STARS_4", "3");
  engine::Settings().SetInt("LEVEL_STARS_5", INT32_MIN);
  EXPECT_EQ(LevelStars::Stored(1), 2);
  for (int level = 2; level <= 5; ++level) EXPECT_EQ(LevelStars::Stored(level), 0) << level;
  EXPECT_EQ(LevelStars::Stored(0), 0);
  EXPECT_EQ(LevelStars::Stored(97), 0);
}

TEST_F(LevelStarsStoreTest, AReplayKeepsTheBestAndADamagedValueIsReplaced) {
  // The return value is the best after the call, not the stars just earned, so the replay with 1
  // still answers 2.
  EXPECT_EQ(LevelStars::KeepBestStars(30, 2), 2);
  EXPECT_EQ(LevelStars::KeepBestStars(30, 1), 2);
  EXPECT_EQ(engine::Settings().GetInt("LEVEL_STARS_30", 0), 2);
  EXPECT_EQ(LevelStars::KeepBestStars(30, 3), 3);
  EXPECT_EQ(LevelStars::KeepBestStars(30, 2), 3);
  EXPECT_EQ(LevelStars::Stored(30), 3);
  // Out of range in: nothing written.
  EXPECT_EQ(LevelStars::KeepBestStars(31, 4), 0);
  EXPECT_EQ(LevelStars::KeepBestStars(31, 0), 0);
  EXPECT_EQ(LevelStars::KeepBestStars(0, 3), 0);
  EXPECT_EQ(LevelStars::KeepBestStars(97, 3), 0);
  EXPECT_FALSE(engine::Settings().HasKey("LEVEL_STARS_31"));
  EXPECT_FALSE(engine::Settings().HasKey("LEVEL_STARS_0"));
  // The stored 9 is no valid count and is treated as none, so a single star replaces it although 1
  // is the smaller number.
  engine::Settings().SetInt("LEVEL_STARS_32", 9);
  EXPECT_EQ(LevelStars::KeepBestStars(32, 1), 1);
}

TEST_F(LevelStarsStoreTest, ACategorysTotalCountsItsOwnLevelsOnly) {
  // Levels 1 and 24 are the ends of Beginner and give 3 + 2 = 5. Level 25 already belongs to
  // category 2. The damaged 50 on level 2 adds nothing, and categories outside 1..4 total 0.
  LevelStars::KeepBestStars(1, 3);
  LevelStars::KeepBestStars(24, 2);
  LevelStars::KeepBestStars(25, 1);
  LevelStars::KeepBestStars(96, 3);
  engine::Settings().SetInt("LEVEL_STARS_2", 50);
  EXPECT_EQ(LevelStars::CategoryTotal(1), 5);
  EXPECT_EQ(LevelStars::CategoryTotal(2), 1);
  EXPECT_EQ(LevelStars::CategoryTotal(3), 0);
  EXPECT_EQ(LevelStars::CategoryTotal(4), 3);
  EXPECT_EQ(LevelStars::CategoryTotal(0), 0);
  EXPECT_EQ(LevelStars::CategoryTotal(5), 0);
}

TEST_F(LevelStarsStoreTest, TheStarsKeysHaveADefaultOnlyWhenTheyNameALevel) {
  EXPECT_EQ(PreferenceManager::LevelStarsKey(7), "LEVEL_STARS_7");
  EXPECT_EQ(PreferenceManager::DefaultFor("LEVEL_STARS_1"), engine::SettingValue(0));
  EXPECT_EQ(PreferenceManager::DefaultFor("LEVEL_STARS_96"), engine::SettingValue(0));
  // Only the plain spelling of 1 to 96 is accepted. A leading zero, a trailing letter, a sign or a
  // number too large for 32 bits makes the key unknown, so that a level has exactly one key.
  for (const char* key : {"LEVEL_STARS_", "LEVEL_STARS_0", "LEVEL_STARS_97", "LEVEL_STARS_07", "LEVEL_STARS_7x",
                          "LEVEL_STARS_-1", "LEVEL_STARS_99999999999"})
    EXPECT_EQ(PreferenceManager::DefaultFor(key), std::nullopt) << key;
}

class LevelStarsPlayTest : public PlayTest {
 protected:
  // The recorder sits on the play screen's object, so a level has to be started before this is
  // called.
  static game::LevelRunRecorder& record() {
    return *ui().Screen(GameScreens::GamePlayScreen)->gameObject()->GetComponent<game::LevelRunRecorder>();
  }
  static game::LevelPassedScreenHandler& card() {
    return *ui().Handler<game::LevelPassedScreenHandler>(GameScreens::LevelPassedScreen);
  }
  // Steps one frame at a time, up to 400, and stops at the pass so that the caller sees the state
  // of that moment. A failed ASSERT in here leaves only this helper and not the test, so the
  // caller checks for a result itself.
  static void PassStanding(double turnDegrees) {
    ASSERT_EQ(content::PlaceVehicle(content::VehiclePlacement::Cube, turnDegrees), "");
    for (int i = 0; i < 400 && !Shows(GameScreens::LevelPassedScreen); ++i) Frames(1);
    ASSERT_TRUE(Shows(GameScreens::LevelPassedScreen));
  }
};

TEST_F(LevelStarsPlayTest, TheLevelsRecordCarriesTheCoursesFacts) {
  StartLevel(1);
  const StarFacts facts = game::LevelRunRecorder::SelectedLevelFacts();
  EXPECT_EQ(facts.parSeconds, levels().levels[0].levelTime);
  EXPECT_GT(facts.parSeconds, 0);
  EXPECT_EQ(facts.gearChangesNeeded, 0);  // level 1 drives forward into its bay
  // The car stands on its start facing the route; the recorder reads the same heading.
  EXPECT_NEAR(
      LevelStars::YawOffStraight(game::LevelRunRecorder::SelectedVehicleYaw(), vehicle()->transform().eulerAngles().y),
      0.0f, 0.01f);
}

TEST_F(LevelStarsPlayTest, APauseStopsTheClockAndNoStarIsEarnedBeforeThePass) {
  StartLevel(1);
  Run(1.0f);
  EXPECT_NEAR(record().seconds(), 1.0, 0.05);
  Press(GameScreens::GamePlayScreen, "OnPauseButtonClick");
  Run(5.0f);
  // The clock still reads the one second driven before the pause, although five more have run.
  EXPECT_NEAR(record().seconds(), 1.0, 0.05);
  EXPECT_EQ(record().stars(), 0);
  EXPECT_EQ(LevelStars::Stored(1), 0);
}

TEST_F(LevelStarsPlayTest, ACrookedParkEarnsTwoAndTheCardAndTheListSayWhy) {
  StartLevel(1);
  // Ten degrees is twice the limit for a straight park but still passes the level, so only the
  // third star is lost.
  PassStanding(10.0);
  ASSERT_TRUE(record().result());
  EXPECT_EQ(record().stars(), 2);
  EXPECT_EQ(LevelStars::Stored(1), 2);
  EXPECT_NEAR(record().result()->yawOff, 10.0f, 0.5f);
  Run(0.4f);
  game::LevelPassedScreenHandler& c = card();
  EXPECT_EQ(c.stars[0]->color, c.starEarnedColor);
  EXPECT_EQ(c.stars[1]->color, c.starEarnedColor);
  EXPECT_EQ(c.stars[2]->color, c.starMissedColor);
  EXPECT_EQ(c.starLines[0]->text, "Parked");
  // Only the start of the line is compared, since the seconds depend on how long the pass took.
  EXPECT_EQ(c.starLines[1]->text.rfind("Within ", 0), 0u) << c.starLines[1]->text;
  EXPECT_EQ(c.starLines[2]->text.find("deg off straight") != std::string::npos, true) << c.starLines[2]->text;
  EXPECT_NE(c.hint->text, "Parked to perfection!");

  // Home: the Beginner list shows level 1's two stars, level 2 as the next, the rest locked.
  Press(GameScreens::LevelPassedScreen, "OnHomeButtonClick");
  WaitForScreen(GameScreens::MainScreen);
  Press(GameScreens::MainScreen, "onlevelCategoryButtonClick", 1);
  Run(0.6f);
  auto& list = *ui().Handler<game::LevelsScreenHandler>(GameScreens::BeginnerLevelsScreen);
  ASSERT_EQ(list.levelBadges.size(), 24u);
  const auto& first = list.levelBadges[0];
  EXPECT_TRUE(first.starsRow->activeSelf());
  EXPECT_FALSE(first.nextHighlight->activeSelf());
  EXPECT_EQ(first.stars[0]->color, list.starEarnedColor);
  EXPECT_EQ(first.stars[1]->color, list.starEarnedColor);
  EXPECT_EQ(first.stars[2]->color, list.starMissedColor);
  EXPECT_FALSE(list.levelBadges[1].starsRow->activeSelf());
  // Passing level 1 opened level 2, which is now the furthest open level and has no stars yet.
  EXPECT_TRUE(list.levelBadges[1].nextHighlight->activeSelf());
  // From level 3 on, a button shows neither stars nor the highlight.
  for (size_t j = 2; j < 24; ++j) {
    EXPECT_FALSE(list.levelBadges[j].starsRow->activeSelf()) << j;
    EXPECT_FALSE(list.levelBadges[j].nextHighlight->activeSelf()) << j;
  }
}

}  // namespace
