/*
 * Runs short scripts of press and tap commands against a small scene and counts which button
 * handlers ran. Run() registers the scene as number 0 and passes it with the script to RunScript;
 * the handlers bound in the scene raise counters in the fixture, and the test reads them once the
 * script has ended. A press names a screen, a handler and perhaps an argument, and it ends the run
 * with status 1 when the button is missing, hidden or covered.
 */
#include <gtest/gtest.h>
#include "AppTestFixture.h"

#include <filesystem>
#include <sstream>

#include "app/GameApp.h"
#include "app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "game/core/ReferenceManager.h"

using namespace app;

namespace {

// A play-scene stand-in: a driving-controls canvas with a pause button, a disabled button, a
// button covered by a panel, and a minimap canvas that starts switched off.
class PressCommandTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // The tap coordinates further down are pixels of this window size, so changing it moves the
    // pause button away from them.
    options_.width = 1920;
    options_.height = 1080;
  }

  // Builds the scene anew on a call, but the counters belong to the fixture and are not reset, so
  // they add up over the runs of one test.
  int Run(const std::string& text) {
    auto content = [this] {
      engine::Engine::Get().scenes().Register(0, "play", [this](engine::Scene&) {
        auto* refs = engine::GameObject::Create("ReferenceManager")->AddComponent<game::ReferenceManager>();
        engine::GameObject* controls = engine::CreateCanvas("RCCCanvas");
        engine::Button* pause = engine::CreateButton("Pause", &controls->transform(),
                                                     engine::RectAt({1, 1}, {-60, -60}, {80, 80}), glm::vec4(1));
        pause->Bind("OnPauseButtonClick", [this] { ++pauses_; });
        engine::Button* gear = engine::CreateButton("Gear", &controls->transform(),
                                                    engine::RectAt({0, 0}, {100, 100}, {80, 80}), glm::vec4(1));
        // Two bindings share the handler name and differ in their argument. They add 1 and 10, so
        // the sum tells which ran: 1 for the first alone, 10 for the second alone, 11 for both.
        gear->Bind("onGearButtonClick", 2, [this] { ++gears_; });
        gear->Bind("onGearButtonClick", 3, [this] { gears_ += 10; });
        engine::Button* locked = engine::CreateButton("Locked", &controls->transform(),
                                                      engine::RectAt({0, 0}, {300, 100}, {80, 80}), glm::vec4(1));
        locked->Bind("onLockedButtonClick", [this] { ++locked_; });
        locked->SetInteractable(false);
        engine::Button* under = engine::CreateButton("Under", &controls->transform(),
                                                     engine::RectAt({0, 0}, {500, 100}, {80, 80}), glm::vec4(1));
        under->Bind("onUnderButtonClick", [this] { ++under_; });
        // Created after Under on the same canvas and at the same position, but 200 by 200 against
        // 80 by 80, so it lies over the centre of that button, the point where a press lands.
        engine::CreateImage("Cover", &controls->transform(), engine::RectAt({0, 0}, {500, 100}, {200, 200}));
        engine::GameObject* map = engine::CreateCanvas("MiniMapCanvas", nullptr, 1);
        engine::CreateButton("Toggle", &map->transform(), engine::RectCentered({100, 100}), glm::vec4(1))
            ->Bind("onMiniMapButtonClick", [this] { ++map_; });
        // Only the Canvas component is switched off. The object and its button still exist, so a
        // press finds Toggle and fails because it is not showing, not because it is missing.
        map->GetComponent<engine::Canvas>()->SetEnabled(false);
        // No object here is called DrivingControls or MiniMap, the names the scripts use; the
        // scene hands over its two canvases through these fields.
        refs->rccCanvas = controls;
        refs->miniMapanvas = map;
      });
    };
    return RunScript(text, content);
  }

  int pauses_ = 0, gears_ = 0, locked_ = 0, under_ = 0, map_ = 0;
};

TEST_F(PressCommandTest, PressClicksTheBoundButtonThroughThePointer) {
  EXPECT_EQ(Run("frames 1\npress DrivingControls OnPauseButtonClick\npress DrivingControls onGearButtonClick 3\n"
                "press DrivingControls onLockedButtonClick\n"),
            0)
      << err_.str();
  EXPECT_EQ(pauses_, 1);
  EXPECT_EQ(gears_, 11);  // one click runs both of the button's bindings
  EXPECT_EQ(locked_, 0);  // not interactable: clicked, and nothing happens
}

TEST_F(PressCommandTest, PressFailsForAMissingHiddenOrCoveredButton) {
  // Pairs a command with what the error must say was found. The second case has a known handler
  // name with an argument, 4, that neither binding has, so the argument counts in the search.
  const std::pair<const char*, const char*> cases[] = {
      {"press DrivingControls onNoSuchButtonClick", "no button bound to onNoSuchButtonClick on DrivingControls"},
      {"press DrivingControls onGearButtonClick 4", "no button bound to onGearButtonClick 4"},
      {"press MiniMap onMiniMapButtonClick", "the button Toggle is not showing"},
      {"press DrivingControls onUnderButtonClick",
       "the button Under is covered at its centre by a graphic that is no control"},
  };
  for (auto [line, found] : cases) {
    // Emptied so that the message of an earlier case cannot satisfy the searches below.
    err_.str("");
    EXPECT_EQ(Run(std::string("frames 1\n") + line + "\n"), 1) << line;
    EXPECT_NE(err_.str().find(std::string("line 2: ") + line + ": a showing, uncovered button bound to"),
              std::string::npos)
        << err_.str();
    EXPECT_NE(err_.str().find(found), std::string::npos) << err_.str();
  }
  // Both counters only go up, so a zero sum after the four runs proves that neither the hidden nor
  // the covered button's handler ran.
  EXPECT_EQ(map_ + under_, 0);
}

TEST_F(PressCommandTest, ATapOnAButtonClicksItLikeAFinger) {
  // The pause button spans 60 to 140 px in from the top-right corner of a 1920 x 1080 window.
  EXPECT_EQ(Run("frames 1\ntap 1820 100\ntap 10 10\n"), 0) << err_.str();
  EXPECT_EQ(pauses_, 1);
}

}  // namespace
