/*
 * Checks how the game's window remembers itself between runs: the fullscreen switch and its keys,
 * the windowed size, the minimum size and the options that override stored values. A test body
 * starts a GameApp, feeds it script lines through Run, and reads the result from the script's own
 * expectations or straight from Display and the settings. Blocks in braces end one run before the
 * next begins, and the data folder they share carries the window's state across.
 */
#include <gtest/gtest.h>
#include "ScratchDir.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/GameApp.h"
#include "app/ScriptRunner.h"
#include "app/WindowKeys.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/device/Display.h"
#include "engine/render/Camera.h"
#include "engine/store/Settings.h"

using namespace app;

namespace {

// Runs of the real app in a window (Xvfb in CI) on one data folder, so each run starts where
// the last one left the window.
class WindowModeTest : public ::testing::Test {
 protected:
  // Resetting the engine and emptying the folder keep out window state from an earlier test;
  // otherwise the first run could open fullscreen or at a kept size.
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no DISPLAY";
    engine::Engine::Reset();
    dir_ = ScratchDirFor("parking-window-mode");
    std::filesystem::remove_all(dir_);
  }
  void TearDown() override {
    engine::Engine::Reset();
    engine::SetSettings(nullptr);
    std::filesystem::remove_all(dir_);
  }
  Options RunOptions() const {
    Options options;
    options.dataDir = dir_.string();
    options.fixedDt = 1.0 / 60.0;
    options.script = "automation";
    return options;
  }
  static void Content() {
    engine::Engine::Get().scenes().Register(0, "camera", [](engine::Scene&) {
      engine::GameObject* go = engine::GameObject::Create("Main Camera");
      go->tag = "MainCamera";
      go->AddComponent<engine::Camera>();
    });
  }
  int Run(GameApp& game, const std::string& lines) {
    std::istringstream in(lines);
    // err_ is emptied so that a failure message shows this script's errors alone; out_ keeps
    // growing.
    err_.str("");
    ScriptRunner runner(game, out_, err_);
    return runner.RunScript(ParseScript(in));
  }
  std::filesystem::path dir_;
  std::ostringstream out_, err_;
};

TEST_F(WindowModeTest, F11AndAltReturnSwitchFullscreenAndTheNextRunOpensAsItWasLeft) {
  {
    GameApp game(RunOptions());
    ASSERT_FALSE(game.Start(Content));
    EXPECT_EQ(Run(game,
                  "frames 2\n"
                  "expect window.fullscreen false\n"
                  "key Return 0.05\n"  // Return alone is the menus' key
                  "frames 2\n"
                  "expect window.fullscreen false\n"
                  "key F11 0.05\n"
                  "frames 2\n"
                  "expect window.fullscreen true\n"
                  "expect-pref FULLSCREEN \"ON\"\n"),
              0)
        << err_.str();
  }
  {
    GameApp game(RunOptions());
    ASSERT_FALSE(game.Start(Content));
    // Read before any script line runs, so the state comes from what the first run stored and not
    // from a key.
    EXPECT_TRUE(engine::Display::Get().fullscreen()) << "the second run opens fullscreen";
    EXPECT_EQ(Run(game,
                  "key LeftAlt+Return 0.05\n"
                  "frames 2\n"
                  "expect window.fullscreen false\n"
                  "expect-pref FULLSCREEN \"OFF\"\n"
                  "key RightAlt+Return 0.05\n"
                  "frames 2\n"
                  "expect window.fullscreen true\n"),
              0)
        << err_.str();
  }
}

TEST_F(WindowModeTest, TheFullscreenOptionForcesOneRunAndStoresNothing) {
  Options options = RunOptions();
  options.fullscreen = true;
  GameApp game(options);
  ASSERT_FALSE(game.Start(Content));
  EXPECT_EQ(Run(game,
                "frames 2\n"
                "expect window.fullscreen true\n"
                "expect-pref FULLSCREEN \"OFF\"\n"),
            0)
      << err_.str();
  // The script read OFF a moment ago, yet no value is stored, so that OFF is the default and the
  // forced fullscreen left no trace.
  EXPECT_FALSE(engine::Settings().Find("FULLSCREEN").has_value());
}

TEST_F(WindowModeTest, TheWindowedSizeIsRememberedHeldToTheMinimumAndTheSizeOptionWins) {
  // Waits five frames longer than kSettleFrames, so a size has had time to be stored before a
  // preference is read.
  const std::string settle = "frames " + std::to_string(WindowKeys::kSettleFrames + 5) + "\n";
  {
    GameApp game(RunOptions());
    ASSERT_FALSE(game.Start(Content));
    EXPECT_EQ(Run(game, "frames 2\nexpect window.size [1280, 720]\n"), 0) << err_.str();
    engine::Display::Get().SetSize({1000, 700});
    EXPECT_EQ(Run(game, settle + "expect-pref WINDOW_WIDTH 1000\nexpect-pref WINDOW_HEIGHT 700\n"), 0) << err_.str();
    // Under the minimum the window grows back to it, and that is what is kept.
    engine::Display::Get().SetSize({500, 300});
    // Two waits, because the window changes size twice: 500 x 300 is seen first, then 800 x 600
    // has to settle in its turn.
    EXPECT_EQ(Run(game, settle + settle +
                            "expect window.size [800, 600]\n"
                            "expect-pref WINDOW_WIDTH 800\nexpect-pref WINDOW_HEIGHT 600\n"),
              0)
        << err_.str();
    engine::Display::Get().SetSize({1100, 650});
    EXPECT_EQ(Run(game, settle), 0);
  }
  {
    GameApp game(RunOptions());
    ASSERT_FALSE(game.Start(Content));
    EXPECT_EQ(engine::Display::Get().size(), glm::ivec2(1100, 650));
  }
  {
    Options options = RunOptions();
    options.width = 640;
    options.height = 400;
    // 640 x 400 is below the 800 x 600 minimum and differs from the stored 1100 x 650, so this
    // block shows the option beating both, while the stored width stays.
    options.sizeGiven = true;
    GameApp game(options);
    ASSERT_FALSE(game.Start(Content));
    EXPECT_EQ(Run(game, settle + "expect window.size [640, 400]\nexpect-pref WINDOW_WIDTH 1100\n"), 0) << err_.str();
  }
}

}  // namespace
