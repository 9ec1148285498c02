/*
 * Opens a small real window, draws a scene that holds a camera with a plain background, and checks
 * the saved screenshot's file and colour and the window's size. The same app then runs two held
 * frames by hand, to show how HoldFrame and RequestScreenshot act together. Without a display the
 * test is skipped.
 */
#include <gtest/gtest.h>
#include "ScratchDir.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "app/GameApp.h"
#include "app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

using namespace app;

namespace {

// A real window needs a display; CI provides one under Xvfb.
class WindowRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no DISPLAY";
    engine::Engine::Reset();
    dir_ = ScratchDirFor("parking-window-run");
    std::filesystem::remove_all(dir_);
  }
  void TearDown() override {
    engine::Engine::Reset();
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
};

TEST_F(WindowRunTest, AWindowedRunDrawsAndSavesScreenshots) {
  Options options;
  options.dataDir = dir_.string();
  options.width = 320;
  options.height = 200;
  options.sizeGiven = true;
  options.script = "automation";  // keeps addresses from reaching a browser
  GameApp game(options);
  auto content = [] {
    engine::Engine::Get().scenes().Register(0, "camera", [](engine::Scene&) {
      engine::GameObject* go = engine::GameObject::Create("Main Camera");
      go->tag = "MainCamera";
      auto* cam = go->AddComponent<engine::Camera>();
      // A flat fill makes the result readable from one pixel, with no model or light involved.
      cam->clearFlags = engine::CameraClear::SolidColor;
      cam->backgroundColor = {1.0f, 0.0f, 0.0f, 1.0f};
    });
  };
  ASSERT_FALSE(game.Start(content));
  ASSERT_NE(engine::Renderer::Find(), nullptr);
  std::ostringstream out, err;
  ScriptRunner runner(game, out, err);
  // The shots folder is not made here, so saving has to create it.
  const std::string shot = (dir_ / "shots" / "red.png").string();
  std::istringstream in("frames 3\nscreenshot " + shot + "\n");
  EXPECT_EQ(runner.RunScript(ParseScript(in)), 0) << err.str();
  ASSERT_TRUE(std::filesystem::exists(shot));
  EXPECT_GT(std::filesystem::file_size(shot), 0u);
  EXPECT_EQ(engine::Renderer::Find()->windowSize(), glm::vec2(320, 200));
  const engine::Image& picture = engine::Renderer::Find()->lastScreenshot();
  ASSERT_FALSE(picture.empty());
  const glm::vec4 centre = picture.GetPixel(picture.width() / 2, picture.height() / 2);
  // Bounds instead of exact values leave room for rounding in the colour.
  EXPECT_GT(centre.r, 0.9f);
  EXPECT_LT(centre.g, 0.1f);

  // A screenshot asked for a held frame overrides the hold and shows the frame as it is now.
  engine::Renderer& renderer = *engine::Renderer::Find();
  engine::GameObject::Find("Main Camera")->GetComponent<engine::Camera>()->backgroundColor = {0, 1, 0, 1};
  // A held frame with no screenshot asked for comes first, so the next one has a hold to override
  // after the camera has turned green.
  renderer.HoldFrame();
  game.Frame();
  renderer.RequestScreenshot();
  renderer.HoldFrame();
  game.Frame();
  const glm::vec4 now = renderer.lastScreenshot().GetPixel(0, 0);
  // Red would mean the held picture was saved; pixel 0, 0 is enough because the fill covers the
  // window.
  EXPECT_LT(now.r, 0.1f);
  EXPECT_GT(now.g, 0.9f);
}

}  // namespace
