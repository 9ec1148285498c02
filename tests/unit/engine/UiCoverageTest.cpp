// Which UI hides the whole window (so the 3D view under it is skipped), and which never may.
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/backend/gl/GlRenderer.h"
#include "engine/backend/sdl/Window.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture.h"
#include "engine/render/UiCoverage.h"

#include "EngineTestFixture.h"

using namespace engine;

namespace {

const glm::vec2 kWindow{1280.0f, 720.0f};
const UiRect kFull{0.0f, 0.0f, 1280.0f, 720.0f};

TexturePtr Picture(float alphaOfOnePixel) {
  Image img(4, 4, glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
  img.SetPixel(2, 3, glm::vec4(0.2f, 0.4f, 0.6f, alphaOfOnePixel));
  return Texture::FromImage(std::move(img), "picture");
}

UiDrawCommand Panel(const std::function<void(UiRectDraw&, UiDrawCommand&)>& change) {
  UiDrawCommand c;
  UiRectDraw d;
  d.rect = kFull;
  d.color = {0.1f, 0.2f, 0.3f, 1.0f};
  c.draw = d;
  change(std::get<UiRectDraw>(c.draw), c);
  return c;
}

struct Case {
  const char* name;
  std::function<void(UiRectDraw&, UiDrawCommand&)> change;
  bool covers;
};

TEST(UiCoverageTest, OnlyCertainlyOpaqueFullWindowRectanglesCover) {
  const Case cases[] = {
      {"plain opaque panel", [](UiRectDraw&, UiDrawCommand&) {}, true},
      {"larger than the window",
       [](UiRectDraw& d, UiDrawCommand&) {
         d.rect = {-20, -20, 1400, 800};
       },
       true},
      {"opaque picture", [](UiRectDraw& d, UiDrawCommand&) { d.sprite = Sprite::FromTexture(Picture(1.0f)); }, true},
      {"9-sliced opaque picture",
       [](UiRectDraw& d, UiDrawCommand&) { d.sprite = Sprite::FromTexture(Picture(1.0f), glm::vec4(1.0f)); }, true},
      {"clip no smaller than the window", [](UiRectDraw&, UiDrawCommand& c) { c.clip = kFull; }, true},
      {"opaque outline",
       [](UiRectDraw& d, UiDrawCommand&) {
         d.outlineWidth = 4, d.outlineColor = {1, 1, 1, 1};
       },
       true},
      {"turned a full turn", [](UiRectDraw& d, UiDrawCommand&) { d.rotation = 360.0f; }, true},
      {"translucent colour", [](UiRectDraw& d, UiDrawCommand&) { d.color.a = 0.95f; }, false},
      {"picture with one translucent pixel",
       [](UiRectDraw& d, UiDrawCommand&) { d.sprite = Sprite::FromTexture(Picture(0.5f)); }, false},
      {"one pixel short on the right", [](UiRectDraw& d, UiDrawCommand&) { d.rect.w -= 1.0f; }, false},
      {"one pixel short at the top", [](UiRectDraw& d, UiDrawCommand&) { d.rect.y = 1.0f; }, false},
      {"clipped",
       [](UiRectDraw&, UiDrawCommand& c) {
         c.clip = UiRect{0, 0, 1280, 700};
       },
       false},
      {"rounded corners", [](UiRectDraw& d, UiDrawCommand&) { d.cornerRadius = 8.0f; }, false},
      {"rotated", [](UiRectDraw& d, UiDrawCommand&) { d.rotation = 2.0f; }, false},
      {"translucent outline",
       [](UiRectDraw& d, UiDrawCommand&) {
         d.outlineWidth = 4, d.outlineColor = {1, 1, 1, 0.5f};
       },
       false},
      {"fill cut short",
       [](UiRectDraw& d, UiDrawCommand&) {
         d.fill = {UiFillMethod::Horizontal, 0, true, 0.99f};
       },
       false},
      {"icon", [](UiRectDraw& d, UiDrawCommand&) { d.sprite = Sprite::Icon(0xf1b9); }, false},
      {"camera picture",
       [](UiRectDraw& d, UiDrawCommand&) { d.sprite = Sprite::FromTexture(Texture::CreateRenderTarget(64, 64)); },
       false},
      {"picture fitted keeping its aspect",
       [](UiRectDraw& d, UiDrawCommand&) { d.sprite = Sprite::FromTexture(Picture(1.0f)), d.preserveAspect = true; },
       false},
      {"picture not painted yet",
       [](UiRectDraw& d, UiDrawCommand&) { d.sprite = Sprite::FromTexture(std::make_shared<Texture>()); }, false},
  };
  for (const Case& c : cases) EXPECT_EQ(CoversWindow(Panel(c.change), kWindow), c.covers) << c.name;

  UiDrawCommand text;
  text.draw = UiTextDraw{};
  std::get<UiTextDraw>(text.draw).rect = kFull;
  EXPECT_FALSE(CoversWindow(text, kWindow)) << "text";
  EXPECT_FALSE(CoversWindow(Panel([](UiRectDraw&, UiDrawCommand&) {}), {0.0f, 0.0f})) << "no window";
}

TEST(UiCoverageTest, APictureChangedToTranslucentStopsCovering) {
  TexturePtr t = Picture(1.0f);
  UiDrawCommand c = Panel([&](UiRectDraw& d, UiDrawCommand&) { d.sprite = Sprite::FromTexture(t); });
  EXPECT_TRUE(CoversWindow(c, kWindow));
  t->EditImage().SetPixel(0, 0, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
  EXPECT_FALSE(CoversWindow(c, kWindow));
}

TEST(UiCoverageTest, TheTopmostCoverOfTheListsInDrawingOrderIsFound) {
  UiDrawList under, over, badge;
  under.AddPanel(kFull, {0, 0, 0, 1});
  under.AddPanel(kFull, {0, 0, 0, 1});
  under.AddLabel({10, 10, 200, 40}, "title", 20, {1, 1, 1, 1});
  over.AddPanel(kFull, {0, 0, 0, 0.5f});  // a dimmer on top hides nothing
  badge.AddPanel({0, 0, 100, 100}, {1, 1, 1, 1});

  UiCover none = FindWindowCover({&over, &badge}, kWindow);
  EXPECT_FALSE(none.covered);

  UiCover found = FindWindowCover({&under, &over, &badge}, kWindow);
  ASSERT_TRUE(found.covered);
  EXPECT_EQ(found.list, 0u);
  EXPECT_EQ(found.command, 1u);
}

// The window outlives the engine: the renderer in it draws to the window to its end.
class UiCoverageWindowTest : public BareEngineTest {
 protected:
  void TearDown() override {
    BareEngineTest::TearDown();
    window.reset();
  }
  std::unique_ptr<Window> window;
};

// In a window: a camera under an opaque full-window panel does not draw to the window; under a
// translucent one, or beside a panel short of the window, it does.
TEST_F(UiCoverageWindowTest, ARendererSkipsTheScreenCamerasOnlyUnderACover) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display: run under xvfb-run";
  WindowDef def;
  def.title = "cover test";
  def.vsync = false;
  def.frameLimit = 0;
  std::string error;
  window = Window::Create(def, &error);
  ASSERT_TRUE(window) << error;
  {
    Engine& e = Engine::Get();
    Renderer* renderer = &e.InstallService<Renderer>(std::make_unique<gl::GlRenderer>(*window));
    e.scenes().Register(0, "Cover", [](Scene&) {
      auto* cam = GameObject::Create("camera")->AddComponent<Camera>();
      cam->clearFlags = CameraClear::SolidColor;
      cam->backgroundColor = {1, 0, 0, 1};
      // Something to draw, up in the left quarter (clear of the pixels looked at below).
      GameObject* box = GameObject::Create("box");
      box->transform().SetPosition({-4, 2, -6});
      box->AddComponent<MeshRenderer>(std::make_shared<Mesh>(Primitives::Box()), Material::Unlit({0, 1, 0, 1}));
    });
    e.scenes().LoadScene(0);
    const glm::vec2 size = renderer->windowSize();
    struct Frame {
      const char* name;
      glm::vec4 color;
      UiRect rect;
      bool covered;
      glm::vec3 expected;  // the middle pixel
    };
    const Frame frames[] = {
        {"opaque blue panel", {0, 0, 1, 1}, {0, 0, size.x, size.y}, true, {0, 0, 255}},
        {"translucent blue panel", {0, 0, 1, 0.5f}, {0, 0, size.x, size.y}, false, {128, 0, 128}},
        {"panel short of the window", {0, 0, 1, 1}, {0, 0, size.x, size.y - 2}, false, {0, 0, 255}},
    };
    for (const Frame& f : frames) {
      UiDrawList list;
      list.AddPanel(f.rect, f.color);
      renderer->SubmitUi(std::move(list));
      renderer->RequestScreenshot();
      e.Frame(1 / 60.0f);
      EXPECT_EQ(renderer->stats().windowCovered, f.covered) << f.name;
      EXPECT_EQ(renderer->stats().cameras, f.covered ? 0 : 1) << f.name;
      const glm::vec4 px = renderer->lastScreenshot().GetPixel(int(size.x / 2), int(size.y / 2));
      EXPECT_NEAR(px.r * 255.0f, f.expected.r, 3.0f) << f.name;
      EXPECT_NEAR(px.b * 255.0f, f.expected.b, 3.0f) << f.name;
      // Below a panel short of the window the camera's red still shows.
      if (f.rect.h < size.y) {
        EXPECT_GT(renderer->lastScreenshot().GetPixel(int(size.x / 2), int(size.y) - 1).r, 0.9f) << f.name;
      }
    }
    // The second covered frame in a row draws what the hidden camera shows that is new, under the
    // cover (its shaders compiled for when the cover lifts); the window still shows only the
    // cover, its corners too; with nothing new left the camera draws nothing more.
    for (int i = 1; i <= 3; ++i) {
      UiDrawList list;
      list.AddPanel({0, 0, size.x, size.y}, {0, 0, 1, 1});
      renderer->SubmitUi(std::move(list));
      renderer->RequestScreenshot();
      e.Frame(1 / 60.0f);
      EXPECT_TRUE(renderer->stats().windowCovered);
      EXPECT_EQ(renderer->stats().cameras, i == 2 ? 1 : 0) << "covered frame " << i;
      EXPECT_NEAR(renderer->lastScreenshot().GetPixel(int(size.x / 2), int(size.y / 2)).b, 1.0f, 0.02f);
      EXPECT_NEAR(renderer->lastScreenshot().GetPixel(int(size.x / 2), int(size.y / 2)).r, 0.0f, 0.02f);
      for (glm::ivec2 corner : {glm::ivec2(0, 0), glm::ivec2(0, int(size.y) - 1)}) {
        const glm::vec4 px = renderer->lastScreenshot().GetPixel(corner.x, corner.y);
        EXPECT_NEAR(px.b, 1.0f, 0.02f) << "covered frame " << i;
        EXPECT_NEAR(px.r + px.g, 0.0f, 0.02f) << "covered frame " << i;
      }
    }
  }
}

// A warm-up-only camera (an off-stage preview of a scene to come) never draws a frame of its
// own, to the window or to its texture; behind a cover its new draw state is compiled after the
// visible camera's, and the window shows only the cover.
TEST_F(UiCoverageWindowTest, AWarmUpOnlyCameraDrawsOnlyInTheWarmUpBehindACover) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display: run under xvfb-run";
  WindowDef def;
  def.title = "warm-up camera test";
  def.vsync = false;
  def.frameLimit = 0;
  std::string error;
  window = Window::Create(def, &error);
  ASSERT_TRUE(window) << error;
  {
    Engine& e = Engine::Get();
    Renderer* renderer = &e.InstallService<Renderer>(std::make_unique<gl::GlRenderer>(*window));
    e.scenes().Register(0, "Preview", [](Scene&) {
      auto* cam = GameObject::Create("camera")->AddComponent<Camera>();
      cam->clearFlags = CameraClear::SolidColor;
      cam->backgroundColor = {1, 0, 0, 1};
      GameObject* box = GameObject::Create("box");
      box->transform().SetPosition({-4, 2, -6});
      box->AddComponent<MeshRenderer>(std::make_shared<Mesh>(Primitives::Box()), Material::Unlit({0, 1, 0, 1}));
      // Far off stage: a lit box only the preview cameras see, one drawing to the window, one
      // into a picture of its own.
      GameObject* far = GameObject::Create("far box");
      far->transform().SetPosition({5000, 0, -6});
      far->AddComponent<MeshRenderer>(std::make_shared<Mesh>(Primitives::Box()), Material::Lit({1, 1, 0, 1}));
      for (bool toTexture : {false, true}) {
        GameObject* go = GameObject::Create(toTexture ? "preview map" : "preview");
        go->transform().SetPosition({5000, 0, 0});
        auto* preview = go->AddComponent<Camera>();
        preview->warmUpOnly = true;
        preview->clearFlags = CameraClear::SolidColor;
        preview->backgroundColor = {0, 1, 0, 1};
        if (toTexture) preview->targetTexture = Texture::CreateRenderTarget(32, 32, "preview");
      }
    });
    e.scenes().LoadScene(0);
    const glm::vec2 size = renderer->windowSize();
    auto frame = [&](bool cover) {
      if (cover) {
        UiDrawList list;
        list.AddPanel({0, 0, size.x, size.y}, {0, 0, 1, 1});
        renderer->SubmitUi(std::move(list));
      }
      renderer->RequestScreenshot();
      e.Frame(1 / 60.0f);
      return renderer->lastScreenshot().GetPixel(int(size.x / 2), int(size.y / 2));
    };
    // In the open only the visible camera draws: its red, never the preview's green.
    glm::vec4 px = frame(false);
    EXPECT_EQ(renderer->stats().cameras, 1);
    EXPECT_NEAR(px.r, 1.0f, 0.02f);
    EXPECT_NEAR(px.g, 0.0f, 0.02f);
    // Covered: from the second frame on, the visible camera's state and the previews' lit one
    // (the texture preview's target makes a state of its own) are warmed, as many a frame as
    // the slice's time allows, each camera once; then no camera draws at all.
    int warmed = 0;
    for (int i = 1; i <= 8; ++i) {
      px = frame(true);
      if (i == 1) {
        EXPECT_EQ(renderer->stats().cameras, 0);
      }
      warmed += renderer->stats().cameras;
      EXPECT_NEAR(px.b, 1.0f, 0.02f) << "covered frame " << i;
      const glm::vec4 corner = renderer->lastScreenshot().GetPixel(0, int(size.y) - 1);
      EXPECT_NEAR(corner.b, 1.0f, 0.02f) << "covered frame " << i;
      EXPECT_NEAR(corner.r + corner.g, 0.0f, 0.02f) << "covered frame " << i;
    }
    EXPECT_EQ(warmed, 3);
    px = frame(false);
    EXPECT_EQ(renderer->stats().cameras, 1);
    EXPECT_NEAR(px.r, 1.0f, 0.02f);
    EXPECT_NEAR(px.g, 0.0f, 0.02f);
  }
}

}  // namespace
