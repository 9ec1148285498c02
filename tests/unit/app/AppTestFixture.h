#pragma once
// The set-up the app's tests share: a fresh engine, a data folder of the test's own (gone
// again afterwards), headless options that point at it, and what a run printed on out and err.
// A fixture that needs more (a seed, a window size) sets options_ in its own SetUp after this one.
#include <gtest/gtest.h>
#include "ScratchDir.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/ParkingMain.h"
#include "app/ScriptRunner.h"
#include "content/GameContent.h"
#include "engine/core/Engine.h"
#include "engine/store/Settings.h"

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Reset();
    dir_ = ScratchDirFor("parking-app");
    std::filesystem::remove_all(dir_);
    options_.headless = true;
    options_.dataDir = dir_.string();
  }
  void TearDown() override {
    engine::Engine::Reset();
    engine::SetSettings(nullptr);
    std::filesystem::remove_all(dir_);
  }

  // The parking binary's ParkingMain on `args`, reading `input` as its standard input.
  int RunParking(const std::vector<std::string>& args, const std::string& input = {},
                 const app::GameApp::ContentRegistrar& content = content::RegisterGameContent) {
    std::istringstream in(input);
    out_.str("");
    err_.str("");
    return app::ParkingMain(args, content, in, out_, err_);
  }
  // The binary, headless on this test's data folder, running `script` ("-": the `input` lines).
  int RunParkingScript(const std::string& script, const std::string& input = {},
                       const app::GameApp::ContentRegistrar& content = content::RegisterGameContent) {
    return RunParking({"--headless", "--data-dir", dir_.string(), "--script", script}, input, content);
  }
  // The script `text` on a fresh game started with options_ and `content`, in this process.
  int RunScript(const std::string& text, const app::GameApp::ContentRegistrar& content) {
    app::GameApp game(options_);
    EXPECT_FALSE(game.Start(content));
    std::istringstream in(text);
    app::ScriptRunner runner(game, out_, err_);
    return runner.RunScript(app::ParseScript(in));
  }

  app::Options options_;
  std::filesystem::path dir_;
  std::ostringstream out_, err_;
};
