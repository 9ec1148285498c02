// The HUD's readouts in the real play scene: the speed and gear while driving, the level's
// banner as a level starts and the pause card's line, every built obstacle's kind, and the
// failed card keeping clear of what was struck.
#include <string>

#include "PlayFixture.h"
#include "content/levels/CourseBuilder.h"
#include "content/levels/CourseCatalogue.h"
#include "content/levels/VehiclePlacement.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/levels/LevelTitle.h"
#include "game/levels/ObstacleKind.h"
#include "game/levels/StruckObstacle.h"
#include "game/levels/StruckObstacleCard.h"
#include "game/vehicles/GearName.h"

using game::GameScreens;

namespace {

// Drives the real play scene, then finds UI objects by name and compares what they show with the
// car, the catalogue and the course files. Each test starts a level first, lets frames or game
// time pass so the screens catch up, and only then reads. Pedals go in through the autopilot
// input, while buttons are pressed as a player would. One test needs no driving: it builds the
// courses one after another and checks the kind that each obstacle carries.
class HudReadoutsTest : public PlayTest {
 protected:
  // The first text with a matching name wins. A missing one gives "(no GearText)" instead of a
  // crash, so the failed comparison itself tells which object was not found.
  static std::string TextNamed(GameScreens screen, const std::string& name) {
    for (engine::Text* text : ui().Screen(screen)->gameObject()->GetComponentsInChildren<engine::Text>(true))
      if (text->gameObject()->name == name) return text->text;
    return "(no " + name + ")";
  }
  // Searches by RectTransform, so it also finds panels and markers that carry no text. It gives
  // null when nothing matches, which is why callers assert the result before using it.
  static engine::GameObject* Named(GameScreens screen, const std::string& name) {
    for (engine::RectTransform* r :
         ui().Screen(screen)->gameObject()->GetComponentsInChildren<engine::RectTransform>(true))
      if (r->gameObject()->name == name) return r->gameObject();
    return nullptr;
  }
  // The pedals stay held for the whole run and are not released afterwards: the next call replaces
  // them, and an empty set of inputs lets go of them. The autopilot stays engaged between calls.
  static void Drive(const engine::VehicleInputs& pedals, float seconds) {
    controller()->SetInputs(engine::VehicleInputSource::Autopilot, pedals);
    controller()->SetAutopilotEngaged(true);
    Run(seconds);
  }
  // The readout shows what the state reports: the shared rule, read from the car now.
  static void ExpectReadout(const char* gear, const std::string& when) {
    // The literal gear is checked against the shared rule first and against the label second, so a
    // wrong rule and a stale label fail on different lines.
    EXPECT_STREQ(game::GearName(*controller()), gear) << when;
    EXPECT_EQ(TextNamed(GameScreens::GamePlayScreen, "GearText"), gear) << when;
    EXPECT_EQ(TextNamed(GameScreens::GamePlayScreen, "SpeedText"), std::to_string(game::ShownSpeedKmh(*controller())))
        << when;
  }
};

TEST_F(HudReadoutsTest, SpeedAndGearFollowTheCarForwardAndInReverse) {
  StartLevel(1);
  Frames(1);
  ExpectReadout("N", "engine off");
  hud().OnEngineButtonClick();
  Run(1.5f);
  ExpectReadout("N", "engine running, standing");
  // The first value is the throttle. The second, used in the next step, slows the car and then
  // backs it up.
  Drive({1.0f, 0.0f, 0.0f, false}, 2.0f);
  ExpectReadout("D", "after 2 s of throttle");
  EXPECT_GT(game::ShownSpeedKmh(*controller()), 15);
  // Four seconds must cover both losing the forward speed, which was over 15 km/h, and gathering
  // more than 5 km/h backwards.
  Drive({0.0f, 1.0f, 0.0f, false}, 4.0f);
  ASSERT_TRUE(controller()->reversing());
  ExpectReadout("R", "reversing");
  EXPECT_GT(game::ShownSpeedKmh(*controller()), 5) << "reverse speed reads positive";
  Drive({}, 4.0f);
  ExpectReadout("N", "rolled to a stop in reverse");
}

TEST_F(HudReadoutsTest, TheBannerNamesTheLevelAsItStartsThenFadesAndThePauseCardKeepsTheName) {
  StartLevel(1);
  // Built from the catalogue and then compared with a literal, so a renamed level fails here and
  // not in the banner checks below.
  const std::string title = "LEVEL 1 \u00B7 " + content::CourseCatalogue::Get().Level(1).name;
  EXPECT_EQ(title, "LEVEL 1 \u00B7 First Steps");
  engine::GameObject* banner = Named(GameScreens::GamePlayScreen, "LevelBanner");
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(banner->activeInHierarchy());
  EXPECT_EQ(TextNamed(GameScreens::GamePlayScreen, "LevelBannerText"), title);
  // Paused, the banner waits: game time stands still.
  Press(GameScreens::GamePlayScreen, "OnPauseButtonClick");
  Frames(2);
  EXPECT_EQ(TextNamed(GameScreens::GamePausedScreen, "LevelLine"), title);
  // Longer than the banner's whole life, so a banner that ran on real time would be gone by the
  // next check.
  Run(5.0f);
  EXPECT_TRUE(banner->activeSelf());
  Press(GameScreens::GamePausedScreen, "onResumeButtonClick");
  // The pause does not count: about 2 s of game time have passed here, short of the banner's
  // three, and about 4 s after the next run, which leaves the fade roughly a second to finish.
  Run(2.0f);
  EXPECT_TRUE(banner->activeSelf());
  Run(2.0f);
  EXPECT_FALSE(banner->activeSelf()) << "gone after its three seconds and the fade";

  // The banner was inactive just before this, so finding it active can only come from the new
  // start.
  StartLevel(30);
  EXPECT_TRUE(banner->activeSelf()) << "each level start shows it again";
  EXPECT_EQ(TextNamed(GameScreens::GamePlayScreen, "LevelBannerText"),
            "LEVEL 30 \u00B7 " + content::CourseCatalogue::Get().Level(30).name);
}

TEST_F(HudReadoutsTest, EveryBuiltObstacleTellsTheKindItsCourseFileGives) {
  StartLevel(1);
  const auto& files = content::CourseCatalogue::Get().Courses();
  // One flag per obstacle kind, gathered over all the courses, so a kind may be absent from one
  // course as long as another has it.
  bool seen[std::size(game::kAllObstacleKinds)] = {};
  engine::GameObject* shelf = engine::GameObject::Create("Shelf");
  for (const content::Course& file : files) {
    const content::BuiltCourse built = content::BuildCourse(file, &shelf->transform());
    // The loop below indexes both lists with the same i, so it needs equal lengths, and obstacles
    // must be built in the order the file lists them.
    ASSERT_EQ(built.obstacles.size(), file.obstacles.size()) << "level " << file.level;
    for (size_t i = 0; i < file.obstacles.size(); ++i) {
      const game::ObstacleKind* kind = game::ObstacleKind::Of(*built.obstacles[i]);
      ASSERT_NE(kind, nullptr) << "level " << file.level << " obstacle " << i;
      // The course files' type words are the state's keys.
      EXPECT_STREQ(game::ObstacleKindKey(kind->kind), content::ObstacleTypeName(file.obstacles[i].type))
          << "level " << file.level << " obstacle " << i;
      // The kind's numeric value is the index here, while the last loop turns an index back into a
      // kind through kAllObstacleKinds. The two agree only while that array follows the enum's
      // order from zero.
      seen[static_cast<size_t>(kind->kind)] = true;
    }
  }
  // Every course was built under the shelf, so destroying this one parent removes them together.
  engine::Object::Destroy(shelf);
  for (size_t k = 0; k < std::size(seen); ++k)
    EXPECT_TRUE(seen[k]) << game::ObstacleKindKey(game::kAllObstacleKinds[k]) << " stands on no course";
}

TEST_F(HudReadoutsTest, TheFailedCardLeavesTheStruckPointInViewAndRingsIt) {
  StartLevel(1);
  ASSERT_EQ(content::PlaceVehicle(content::VehiclePlacement::Obstacle), "");
  Frames(30);
  ASSERT_TRUE(Shows(GameScreens::LevelFailedScreen));
  engine::Camera* camera = engine::Camera::main();
  const glm::vec2 window = engine::Engine::Get().Service<engine::UiSystem>().screenSize();
  const glm::vec3 p = camera->WorldToScreenPoint(game::StruckObstacle::Current()->point(), window);
  // A point behind the camera would still project to some x and y, and the rectangle checks below
  // would then mean nothing.
  ASSERT_GT(p.z, 0.0f);
  // Screen points count y up from the bottom, UI rectangles down from the top. In a window 1000
  // high, a y of 300 becomes 700.
  const glm::vec2 at{p.x, window.y - p.y};
  engine::GameObject* card = Named(GameScreens::LevelFailedScreen, "FailedCard");
  engine::GameObject* ring = Named(GameScreens::LevelFailedScreen, "StruckMarker");
  // Both are dereferenced below, so a missing one has to stop the test here.
  ASSERT_TRUE(card && ring);
  EXPECT_FALSE(engine::RectOf(card)->ContainsWorldPoint(at)) << "the card covers the struck point";
  EXPECT_TRUE(ring->activeInHierarchy());
  EXPECT_TRUE(engine::RectOf(ring)->ContainsWorldPoint(at));
  // Seen from the chase camera the cone is beside the car in the middle: the card moved.
  EXPECT_TRUE(ui().Screen(GameScreens::LevelFailedScreen)
                  ->gameObject()
                  ->GetComponent<game::StruckObstacleCard>()
                  ->movedAside());
}

}  // namespace
