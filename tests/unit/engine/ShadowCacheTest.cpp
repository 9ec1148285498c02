// The cached shadow map in a window: what stands still is drawn into it once, what moves is
// drawn every frame over a copy, and the picture is the one the uncached map gave.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/backend/gl/GlRenderer.h"
#include "engine/backend/sdl/Window.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

#include "EngineTestFixture.h"

using namespace engine;

namespace {

// The window outlives the engine: the renderer in it draws to the window to its end.
class ShadowCacheTest : public BareEngineTest {
 protected:
  void SetUp() override {
    BareEngineTest::SetUp();
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display: run under xvfb-run";
    WindowDef def;
    def.title = "shadow cache test";
    def.vsync = false;
    def.frameLimit = 0;
    std::string error;
    window = Window::Create(def, &error);
    ASSERT_TRUE(window) << error;
    InstallRenderer();
    // White ground seen from straight above, a wall and a car on it, the sun low in the west
    // so that shadows fall a metre or two to the east (+x) of what casts them.
    Engine::Get().scenes().Register(0, "Shadows", [this](Scene&) {
      GameObject* c = GameObject::Create("camera");
      c->transform().SetPosition({0, 16, 0});
      c->transform().LookAt({0, 0, -1});
      camera = c->AddComponent<Camera>();
      camera->clearFlags = CameraClear::SolidColor;
      GameObject* s = GameObject::Create("sun");
      s->transform().SetPosition({0, 10, 0});
      s->transform().LookAt({0.8f, 9, 0});
      Light* sun = s->AddComponent<Light>(LightType::Directional);
      sun->shadows = true;
      auto white = Material::Lit({1, 1, 1, 1});
      GameObject::Create("ground")->AddComponent<MeshRenderer>(std::make_shared<Mesh>(Primitives::Plane({40, 40})),
                                                               white);
      wall = GameObject::Create("wall");
      wall->transform().SetPosition({-5, 1, 0});
      wall->AddComponent<MeshRenderer>(std::make_shared<Mesh>(Primitives::Box({1, 2, 3})), white);
      car = GameObject::Create("car");
      car->transform().SetPosition({-2, 0.5f, 4});
      car->AddComponent<MeshRenderer>(std::make_shared<Mesh>(Primitives::Box({1, 1, 1})), white);
    });
    Engine::Get().scenes().LoadScene(0);
  }
  void TearDown() override {
    BareEngineTest::TearDown();
    window.reset();
  }

  void InstallRenderer() {
    renderer = &Engine::Get().InstallService<Renderer>(std::make_unique<gl::GlRenderer>(*window));
  }
  void Frame() {
    renderer->RequestScreenshot();
    Engine::Get().Frame(1 / 60.0f);
  }
  // Brightness of the ground at a world point, 0..1.
  float Ground(glm::vec3 p) const {
    const glm::vec2 size = renderer->windowSize();
    const glm::vec3 s = camera->WorldToScreenPoint(p, size);
    return renderer->lastScreenshot().GetPixel(int(s.x), int(s.y)).g;
  }
  // Pixels brighter or darker by more than rounding between two pictures of one size.
  static int Differing(const Image& a, const Image& b) {
    int differing = 0;
    for (int py = 0; py < a.height(); ++py)
      for (int px = 0; px < a.width(); ++px) {
        const glm::vec4 d = glm::abs(a.GetPixel(px, py) - b.GetPixel(px, py));
        if (std::max({d.r, d.g, d.b}) > 1.5f / 255.0f) ++differing;
      }
    return differing;
  }
  // The shadow a unit box at x casts on the ground, just east of its foot.
  static glm::vec3 CarShadow(float x) { return {x + 0.9f, 0, 4}; }

  std::unique_ptr<Window> window;
  Renderer* renderer = nullptr;
  Camera* camera = nullptr;
  GameObject* wall = nullptr;
  GameObject* car = nullptr;
};

TEST_F(ShadowCacheTest, TheStillWallIsDrawnOnceAndTheMovingCarsShadowFollowsIt) {
  const glm::vec3 wallShadow{-4.0f, 0, 0}, open{5, 0, -6};
  float x = -2.0f;
  int redraws = 0;
  for (int i = 0; i < 45; ++i) {
    x += 0.05f;
    car->transform().SetPosition({x, 0.5f, 4});
    Frame();
    if (i >= 35) redraws += renderer->stats().staticShadowDraws;
  }
  // The wall and the ground have settled in the cached map; only the car is drawn again.
  EXPECT_EQ(redraws, 0) << "the still casters' map was drawn again while only the car moved";
  EXPECT_EQ(renderer->stats().movingShadowBatches, 1);
  const float lit = Ground(open);
  ASSERT_GT(lit, 0.5f);
  EXPECT_LT(Ground(wallShadow), lit * 0.8f) << "the wall's shadow is still there";
  EXPECT_LT(Ground(CarShadow(x)), lit * 0.8f) << "the car's shadow is under it";

  // The car drives two metres on: its shadow goes with it, the old place is lit again.
  const float before = x;
  for (int i = 0; i < 20; ++i) {
    x += 0.1f;
    car->transform().SetPosition({x, 0.5f, 4});
    Frame();
  }
  EXPECT_LT(Ground(CarShadow(x)), lit * 0.8f);
  EXPECT_NEAR(Ground(CarShadow(before)), lit, 0.03f) << "the car's shadow stayed behind";
  EXPECT_LT(Ground(wallShadow), lit * 0.8f);

  // A still caster that moves leaves the cached map at once: its shadow goes where it is.
  wall->transform().SetPosition({-5, 1, -6});
  Frame();
  EXPECT_EQ(renderer->stats().staticShadowDraws, 1);
  EXPECT_NEAR(Ground(wallShadow), lit, 0.03f) << "the moved wall's shadow stayed in the cache";
  EXPECT_LT(Ground({-4.0f, 0, -6}), lit * 0.8f);
}

TEST_F(ShadowCacheTest, TheCachedPictureIsTheOneAnUncachedMapGives) {
  float x = -2.0f;
  for (int i = 0; i < 40; ++i) {
    x += 0.05f;
    car->transform().SetPosition({x, 0.5f, 4});
    Frame();
  }
  ASSERT_EQ(renderer->stats().staticShadowDraws, 0);
  const Image cached = renderer->lastScreenshot();
  // A fresh renderer has seen nothing stand still: every caster is drawn in its first frame.
  InstallRenderer();
  Frame();
  ASSERT_EQ(renderer->stats().movingShadowBatches, 3);
  const Image fresh = renderer->lastScreenshot();
  ASSERT_EQ(cached.width(), fresh.width());
  ASSERT_EQ(cached.height(), fresh.height());
  EXPECT_EQ(Differing(cached, fresh), 0) << "pixels that differ between the cached and the uncached shadows";
}

// Each frame restores only the texels the moving casters touched the frame before: a leap
// far across the map, a rest and a start again leave nothing of the old shadows behind.
TEST_F(ShadowCacheTest, ALeapingCarLeavesNoShadowBehind) {
  const glm::vec3 open{5, 0, -6};
  float x = -2.0f;
  for (int i = 0; i < 35; ++i) {
    x += 0.05f;
    car->transform().SetPosition({x, 0.5f, 4});
    Frame();
  }
  const float lit = Ground(open);
  const float from = x;
  x += 5.0f;
  car->transform().SetPosition({x, 0.5f, 4});
  Frame();
  EXPECT_NEAR(Ground(CarShadow(from)), lit, 0.03f) << "the shadow stayed where the car leapt from";
  EXPECT_LT(Ground(CarShadow(x)), lit * 0.8f);
  // Still for a while (the car joins the cached map), then off again the other way.
  for (int i = 0; i < 40; ++i) Frame();
  const float rested = x;
  for (int i = 0; i < 10; ++i) {
    x -= 0.3f;
    car->transform().SetPosition({x, 0.5f, 4});
    Frame();
  }
  EXPECT_NEAR(Ground(CarShadow(rested)), lit, 0.03f) << "the shadow stayed where the car rested";
  EXPECT_LT(Ground(CarShadow(x)), lit * 0.8f);
  ASSERT_GE(renderer->stats().movingShadowBatches, 1);
  const Image cached = renderer->lastScreenshot();
  InstallRenderer();
  Frame();
  EXPECT_EQ(Differing(cached, renderer->lastScreenshot()), 0) << "pixels that differ from the uncached shadows";
}

}  // namespace
