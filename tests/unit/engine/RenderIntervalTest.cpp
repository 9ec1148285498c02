// A camera drawing into a texture at a lower rate: it rests between its frames and the picture
// stays; a new or resized texture gets its picture at once.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/backend/gl/GlRenderer.h"
#include "engine/backend/sdl/Window.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"

#include "EngineTestFixture.h"

using namespace engine;

namespace {

class RenderIntervalTest : public BareEngineTest {
 protected:
  void TearDown() override {
    BareEngineTest::TearDown();
    window.reset();
  }
  std::unique_ptr<Window> window;
};

TEST_F(RenderIntervalTest, ATextureCameraDrawsEveryIntervalAndAtOnceWhenItsTextureChanges) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display: run under xvfb-run";
  WindowDef def;
  def.title = "render interval test";
  def.vsync = false;
  def.frameLimit = 0;
  std::string error;
  window = Window::Create(def, &error);
  ASSERT_TRUE(window) << error;
  Engine& e = Engine::Get();
  Renderer* renderer = &e.InstallService<Renderer>(std::make_unique<gl::GlRenderer>(*window));
  TexturePtr picture = Texture::CreateRenderTarget(32, 32, "map");
  Camera* map = nullptr;
  e.scenes().Register(0, "Map", [&](Scene&) {
    map = GameObject::Create("map camera")->AddComponent<Camera>();
    map->targetTexture = picture;
    map->clearFlags = CameraClear::SolidColor;
    map->backgroundColor = {0, 1, 0, 1};
  });
  e.scenes().LoadScene(0);
  auto drawn = [&](int frames) {
    std::vector<int> cameras;
    for (int i = 0; i < frames; ++i) {
      e.Frame(1 / 60.0f);
      cameras.push_back(renderer->stats().cameras);
    }
    return cameras;
  };
  EXPECT_EQ(drawn(3), (std::vector<int>{1, 1, 1})) << "every frame by default";
  map->renderInterval = 3;
  EXPECT_EQ(drawn(6), (std::vector<int>{0, 0, 1, 0, 0, 1}));
  picture->Resize(48, 48);
  EXPECT_EQ(drawn(4), (std::vector<int>{1, 0, 0, 1})) << "a resized texture has no picture yet";

  // What the map drew stays in its texture while it rests: a UI image shows it in green.
  e.Frame(1 / 60.0f);
  ASSERT_EQ(renderer->stats().cameras, 0);
  UiDrawList list;
  list.AddImage({0, 0, 100, 100}, Sprite::FromTexture(picture, glm::vec4(0.0f), "map"), {1, 1, 1, 1});
  renderer->SubmitUi(std::move(list));
  renderer->RequestScreenshot();
  e.Frame(1 / 60.0f);
  const glm::vec4 px = renderer->lastScreenshot().GetPixel(50, 50);
  EXPECT_GT(px.g, 0.9f);
  EXPECT_LT(px.r, 0.1f);
}

}  // namespace
