/*
 * Checks the seeded random player and the rules that watch the game while it plays. The first two
 * tests need no game: one parses the monkey command, the other puts stored values to the rules
 * directly. The rest start a real game, either to play it twice from one seed and compare the
 * reports, or to plant faults and see that the invariants name them.
 */
#include <gtest/gtest.h>
#include "AppTestFixture.h"

#include <filesystem>
#include <variant>

#include "app/GameApp.h"
#include "app/GameInvariants.h"
#include "app/Monkey.h"
#include "app/ScriptCommand.h"
#include "content/GameContent.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/store/Settings.h"
#include "engine/time/Time.h"
#include "game/core/GameManager.h"

using namespace app;

namespace {

// The seed may use all 32 bits: 4294967295 passes, one more is refused. Numbers are kept as
// doubles, which hold integers of this size exactly, so they can be compared with ==.
TEST(MonkeyCommand, TakesASeedAndAFrameCount) {
  const ParsedLine ok = ParseScriptLine("monkey 4294967295 200000", 1);
  ASSERT_TRUE(std::holds_alternative<ScriptCommand>(ok));
  const auto& c = std::get<ScriptCommand>(ok);
  EXPECT_EQ(c.kind, CommandKind::Monkey);
  EXPECT_EQ(c.numbers, (std::vector<double>{4294967295.0, 200000.0}));

  for (const char* bad : {"monkey 1", "monkey -1 10", "monkey 4294967296 10", "monkey 1 2.5", "monkey 1 10 3"})
    EXPECT_TRUE(std::holds_alternative<ScriptError>(ParseScriptLine(bad, 1))) << bad;
}

TEST(StoredValueRules, KeepTheGamesKeysInTheirRanges) {
  struct Case {
    const char* key;
    // An integer or a text, as the store would hold it. A bare 0 in the table becomes the integer,
    // not a null pointer.
    std::variant<std::int32_t, const char*> value;
    bool ok;
  };
  // Most limits are tried from both sides, such as 96 and 97 for LEVEL_SELECTED. The right value
  // in the wrong type is refused, as is an unknown key. CAMERA_ANGLE is a set, not a range: 4 is
  // allowed but 1 is not.
  const Case cases[] = {
      {"MUSIC", "ON", true},
      {"SFX", "OFF", true},
      {"VIBRATION", "on", false},
      {"MUSIC", 0, false},
      {"LEVEL_SELECTED", 96, true},
      {"LEVEL_SELECTED", 97, false},
      {"LEVEL_SELECTED", 0, false},
      {"BEGINNER_LEVELS_UNLOCKED", 25, true},
      {"EXPERT_LEVELS_UNLOCKED", 26, false},
      {"VEHICLE_SELECTED", 5, true},
      {"VEHICLE_SELECTED", 6, false},
      {"VEHICLE_CONTROLS", 0, false},
      {"VEHICLE_CONTROLS", 3, true},
      {"MINI_MAP", 0, true},
      {"MINI_MAP", 2, false},
      {"CAMERA_ANGLE", 4, true},
      {"CAMERA_ANGLE", 1, false},
      {"CAMERA_ANGLE", -1, false},
      {"VEHICLE_COLOR_SELECTEDSedan", 7, true},
      {"VEHICLE_COLOR_SELECTEDSedan", 8, false},
      {"VEHICLE_COLOR_SELECTED", 1, false},
      {"LEVEL_SELECTED", "5", false},
      {"HIGH_SCORE", 3, false},
      {"MUSIC_VOLUME", 0, true},
      {"SFX_VOLUME", 101, false},
      {"SFX_VOLUME", "50", false},
      {"SHOW_FPS", "OFF", true},
      {"SHOW_FPS", "yes", false},
      {"QUALITY", "MEDIUM", true},
      {"QUALITY", "ULTRA", false},
      {"KEY_THROTTLE", "LeftShift", true},
      {"KEY_BRAKE", "Banana", false},
      {"KEY_LEFT", 65, false},
      {"LEVEL_STARS_1", 3, true},
      {"LEVEL_STARS_96", 1, true},
      {"LEVEL_STARS_7", 0, false},
      {"LEVEL_STARS_7", 4, false},
      {"LEVEL_STARS_7", "3", false},
      {"LEVEL_STARS_97", 2, false},
  };
  for (const Case& c : cases) {
    // The value's type is told by which pointer is set; the other one stays null.
    std::optional<std::string> problem;
    if (const auto* n = std::get_if<std::int32_t>(&c.value)) {
      problem = GameInvariants::StoredValueProblem(c.key, nullptr, n);
    } else {
      const std::string text = std::get<const char*>(c.value);
      problem = GameInvariants::StoredValueProblem(c.key, &text, nullptr);
    }
    EXPECT_EQ(!problem.has_value(), c.ok) << c.key << ": " << problem.value_or("no problem");
  }
}

class MonkeyOnTheGame : public AppTest {
 protected:
  // The seed is set after the base has done its setup. It belongs to the game; the monkey gets its
  // own through Play.
  void SetUp() override {
    AppTest::SetUp();
    options_.seed = 5;
  }
  static MonkeyOptions Play(std::uint32_t seed, std::int64_t frames) {
    MonkeyOptions o;
    o.seed = seed;
    o.frames = frames;
    return o;
  }
};

TEST_F(MonkeyOnTheGame, PlaysTheSameGameForTheSameSeed) {
  std::string summaries[2];
  for (std::string& summary : summaries) {
    // The second run must not start from what the first one stored, or the two games would differ.
    std::filesystem::remove_all(dir_);
    GameApp game(options_);
    ASSERT_FALSE(game.Start(content::RegisterGameContent));
    const MonkeyReport report = Monkey(game, Play(11, 1500)).Run();
    EXPECT_FALSE(report.failure) << *report.failure << "\n" << report.RecentActionsText();
    EXPECT_EQ(report.frames, 1500);
    EXPECT_TRUE(report.screensSeen.count("MainScreen"));
    EXPECT_GT(report.actions.at("press"), 5);
    summary = report.Summary(11);
  }
  // The whole summaries are compared as text, so a difference in anything they report fails the
  // test.
  EXPECT_EQ(summaries[0], summaries[1]);
}

// The checks themselves: each fault planted in a running game is named at the next frame.
TEST_F(MonkeyOnTheGame, InvariantsNameAPlantedFault) {
  GameApp game(options_);
  ASSERT_FALSE(game.Start(content::RegisterGameContent));
  // Lets the game get going and then requires a check without problems, so that whatever is
  // reported later comes from the planted fault.
  for (int i = 0; i < 240; ++i) game.Frame();
  GameInvariants invariants;
  ASSERT_FALSE(invariants.Check());

  engine::Time::SetTimeScale(0.0f);
  EXPECT_NE(invariants.Check().value_or("").find("time scale 0"), std::string::npos);
  engine::Time::SetTimeScale(1.0f);

  engine::Settings().SetInt("LEVEL_SELECTED", 97);
  EXPECT_NE(invariants.Check().value_or("").find("LEVEL_SELECTED"), std::string::npos);
  // The bad level is still stored, but with the stored values left out nothing else is wrong.
  EXPECT_FALSE(GameInvariants(/*checkStoredValues=*/false).Check());
  // Back to the highest allowed level, so that this fault does not hide the next one.
  engine::Settings().SetInt("LEVEL_SELECTED", 96);

  // A second game manager destroys itself when it wakes; one that has not woken is still there.
  engine::GameObject* stray = engine::GameObject::Create("Stray");
  // Switched off before the component is added, which keeps the second manager from waking.
  stray->SetActive(false);
  stray->AddComponent<game::GameManager>();
  EXPECT_NE(GameInvariants().Check().value_or("").find("exactly one GameManager: 2 live"), std::string::npos);
  // Now it wakes and removes itself, and after a frame the count is back to one.
  stray->SetActive(true);
  game.Frame();
  EXPECT_FALSE(GameInvariants().Check());
}

}  // namespace
