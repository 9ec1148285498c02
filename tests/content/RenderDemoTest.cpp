// Renders the showcase scene in a real window (run under Xvfb) and checks, pixel by pixel,
// that the 3D scene and the HUD come out where they should. Saves the pictures in
// test-artifacts/.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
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
#include "engine/render/RenderSettings.h"
#include "content/vehicles/VehicleBuilder.h"
#include "showcase/RenderShowcase.h"

using namespace engine;
using showcase::RenderShowcase;

namespace {

std::unique_ptr<Window> gWindow;

class RenderDemoTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!std::getenv("DISPLAY")) return;
    WindowDef def;
    def.title = "render test";
    def.vsync = false;
    def.frameLimit = 0;
    std::string error;
    gWindow = Window::Create(def, &error);
    if (!gWindow) std::fprintf(stderr, "render test: %s\n", error.c_str());
  }
  static void TearDownTestSuite() {
    Engine::Reset();
    gWindow.reset();
  }

  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display: run under xvfb-run";
    ASSERT_TRUE(gWindow) << "a display is set but no GL 3.3 window opens";
    Engine& e = Engine::Reset();
    renderer = &e.InstallService<Renderer>(std::make_unique<gl::GlRenderer>(*gWindow));
    e.scenes().Register(0, "Showcase", [this](Scene&) { showcase = RenderShowcase::Build(); });
    e.scenes().LoadScene(0);
    size = renderer->windowSize();
    std::filesystem::create_directories(std::string(PARKING_SOURCE_DIR) + "/test-artifacts");
  }
  void TearDown() override { Engine::Reset(); }

  // Runs `frames` frames and returns the last one as drawn.
  const Image& Shoot(int frames, const std::string& artifact = {}) {
    for (int i = 0; i < frames - 1; ++i) Engine::Get().Frame(1 / 60.0f);
    renderer->RequestScreenshot(artifact.empty() ? ""
                                                 : std::string(PARKING_SOURCE_DIR) + "/test-artifacts/" + artifact);
    Engine::Get().Frame(1 / 60.0f);
    return renderer->lastScreenshot();
  }

  // The mean colour of the 3x3 pixels around (x, y).
  static glm::vec3 At(const Image& img, float x, float y) {
    glm::vec3 sum(0.0f);
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) sum += glm::vec3(img.GetPixel(int(x) + dx, int(y) + dy));
    return sum / 9.0f;
  }
  glm::vec3 AtWorld(const Image& img, glm::vec3 world) const {
    glm::vec3 p = showcase.camera->WorldToScreenPoint(world, size);
    return At(img, p.x, p.y);
  }
  static std::string Str(glm::vec3 c) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.2f %.2f %.2f)", c.r, c.g, c.b);
    return buf;
  }
  static float Luma(glm::vec3 c) { return glm::dot(c, glm::vec3(0.299f, 0.587f, 0.114f)); }
  static bool IsOrange(glm::vec3 c) {
    return c.r > 0.75f && c.g > 0.3f && c.g < 0.75f && c.b < 0.3f && c.r > 1.3f * c.g;
  }
  static int Count(const Image& img, UiRect r, bool (*pred)(glm::vec3)) {
    int n = 0;
    for (int y = int(r.y); y < int(r.y + r.h); ++y)
      for (int x = int(r.x); x < int(r.x + r.w); ++x) n += pred(glm::vec3(img.GetPixel(x, y)));
    return n;
  }

  Renderer* renderer = nullptr;
  RenderShowcase showcase;
  glm::vec2 size{0.0f};
};

TEST_F(RenderDemoTest, DayScenePutsTheWorldAndTheHudWhereTheyBelong) {
  const Image& img = Shoot(60, "render-demo.png");
  ASSERT_EQ(img.width(), int(size.x));
  ASSERT_EQ(img.height(), int(size.y));

  // Not blank: many distinct colours across the frame.
  std::set<int> colours;
  for (int y = 0; y < img.height(); y += 4)
    for (int x = 0; x < img.width(); x += 4) {
      glm::vec4 c = img.GetPixel(x, y);
      colours.insert(int(c.r * 15) << 8 | int(c.g * 15) << 4 | int(c.b * 15));
    }
  EXPECT_GT(colours.size(), 150u);

  // The 3D part: sky above the horizon, and each object in its material's colour.
  glm::vec3 sky = At(img, 900, 110);
  EXPECT_GT(sky.b, sky.r + 0.05f) << "a blue day sky";
  glm::vec3 car = AtWorld(img, showcase.car->transform().TransformPoint({0.0f, 0.6f, 1.7f}));
  EXPECT_GT(car.r, 2.0f * car.g);
  EXPECT_GT(car.r, 0.5f) << "the red car body";
  glm::vec3 cone = AtWorld(img, GameObject::Find("Cone body")->transform().position() + glm::vec3(0, -0.15f, 0.15f));
  EXPECT_TRUE(IsOrange(cone)) << Str(cone);
  glm::vec3 unlit = AtWorld(img, GameObject::Find("Unlit cylinder")->transform().position() + glm::vec3(0, 0, 0.45f));
  EXPECT_NEAR(unlit.r, 0.2f, 0.04f);
  EXPECT_NEAR(unlit.g, 0.8f, 0.04f);
  EXPECT_NEAR(unlit.b, 0.4f, 0.04f) << "unlit keeps its colour exactly";
  glm::vec3 glow = AtWorld(img, GameObject::Find("Emissive sphere")->transform().position() + glm::vec3(0, 0, 0.5f));
  EXPECT_GT(glow.r, 0.9f);
  EXPECT_GT(glow.g, 0.85f) << "the emissive sphere glows";

  // The HUD: the title panel is dark, its title is white text.
  UiRect title = RenderShowcase::TitlePanelRect(size);
  glm::vec3 panel = At(img, title.x + title.w - 12, title.y + title.h - 10);
  EXPECT_LT(Luma(panel), 0.2f);
  int white = Count(img, {title.x + 74, title.y + 14, 290, 44},
                    [](glm::vec3 c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; });
  EXPECT_GT(white, 300) << "the title's glyphs";
  EXPECT_LT(white, 290 * 44 / 2);

  // The pause icon: two white bars on an orange disc, orange between them.
  UiRect pause = RenderShowcase::PauseButtonRect(size);
  glm::vec2 c = {pause.x + pause.w / 2, pause.y + pause.h / 2};
  EXPECT_TRUE(IsOrange(At(img, c.x, c.y))) << "the gap between the bars";
  glm::vec3 bar = At(img, c.x - 9, c.y);
  EXPECT_GT(std::min({bar.r, bar.g, bar.b}), 0.9f) << "a white bar";
  EXPECT_TRUE(IsOrange(At(img, c.x, pause.y + 6)));

  // The ring, filled to 0.6 clockwise from the top.
  UiRect ring = RenderShowcase::RingRect(size);
  glm::vec2 rc = ring.center();
  float r = ring.w * 0.5f - 7.0f;
  auto ringAt = [&](float fraction) {
    float a = glm::two_pi<float>() * fraction;
    return At(img, rc.x + r * std::sin(a), rc.y - r * std::cos(a));
  };
  for (float f : {0.05f, 0.3f, 0.55f}) EXPECT_TRUE(IsOrange(ringAt(f))) << "filled at " << f << Str(ringAt(f));
  for (float f : {0.65f, 0.8f, 0.95f}) EXPECT_FALSE(IsOrange(ringAt(f))) << "empty at " << f << Str(ringAt(f));

  // The slider at 0.6: orange up to the handle, the pale track after it, a white handle.
  UiRect sl = RenderShowcase::SliderRect(size);
  float sy = sl.y + sl.h / 2;
  EXPECT_TRUE(IsOrange(At(img, sl.x + sl.w * 0.3f, sy)));
  EXPECT_FALSE(IsOrange(At(img, sl.x + sl.w * 0.85f, sy)));
  EXPECT_GT(Luma(At(img, sl.x + sl.w * 0.6f, sy)), 0.95f);

  // The minimap shows the camera's picture (the grey lot) inside its dark frame.
  UiRect map = RenderShowcase::MinimapRect(size);
  EXPECT_LT(Luma(At(img, map.x + 3, map.y + map.h / 2)), 0.2f);
  EXPECT_GT(Luma(At(img, map.x + 20, map.y + map.h - 20)), 0.25f);

  const RenderStats& st = renderer->stats();
  EXPECT_EQ(st.cameras, 2);
  EXPECT_GT(st.particles, 20);
  EXPECT_LT(st.drawCalls, st.instances) << "instancing and batching keep draw calls down";
}

TEST_F(RenderDemoTest, AReducedRenderScaleStretchesTheWorldAndKeepsTheHudSharp) {
  auto titleGlyphs = [&](const Image& img) {
    UiRect t = RenderShowcase::TitlePanelRect(size);
    return Count(img, {t.x + 74, t.y + 14, 290, 44},
                 [](glm::vec3 c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; });
  };
  int sharp = titleGlyphs(Shoot(3));
  RenderSettings::Get().renderScale = 0.5f;
  const Image& img = Shoot(3);
  EXPECT_NEAR(titleGlyphs(img), sharp, sharp * 0.03) << "the HUD is drawn at full resolution";
  glm::vec3 car = AtWorld(img, showcase.car->transform().TransformPoint({0.0f, 0.6f, 1.7f}));
  EXPECT_GT(car.r, 2.0f * car.g) << "the car is still where the camera puts it";
  EXPECT_GT(At(img, 900, 110).b, At(img, 900, 110).r) << "and the sky fills the top";
}

TEST_F(RenderDemoTest, SunShadowsDarkenTheGroundBehindThePole) {
  // The pole of the street lamp throws its shadow along the sun's direction.
  glm::vec3 dir = showcase.sun->transform().forward();
  glm::vec3 polePoint = GameObject::Find("Street lamp")->transform().position() + glm::vec3(0, 2.0f, 0);
  glm::vec3 shadowPoint = polePoint + dir * (polePoint.y / -dir.y);
  showcase.lampSpot->intensity = 0.0f;
  float shadowed = Luma(AtWorld(Shoot(2), shadowPoint));
  showcase.sun->shadows = false;
  float open = Luma(AtWorld(Shoot(2), shadowPoint));
  EXPECT_LT(shadowed, open * 0.8f);
}

TEST_F(RenderDemoTest, NightSkyIsDarkAndTheLampsLightTheGround) {
  showcase.SetNight(true);
  const Image& img = Shoot(30, "render-demo-night.png");
  EXPECT_LT(Luma(At(img, 900, 110)), 0.12f) << "a dark sky";
  float dark = Luma(AtWorld(img, {-1.0f, 0.0f, 8.0f}));
  glm::vec3 lampPos = showcase.lampSpot->transform().position();
  float pool = Luma(AtWorld(img, {lampPos.x, 0.0f, lampPos.z}));
  EXPECT_GT(pool, dark * 3.0f + 0.05f) << "the street lamp's spot";
  glm::vec3 ahead = showcase.car->transform().TransformPoint({0, 0, -5.0f});
  EXPECT_GT(Luma(AtWorld(img, ahead)), dark * 2.0f + 0.03f) << "the head lights";

  // An intensity of 0 switches the lamp off.
  showcase.lampSpot->intensity = 0.0f;
  float off = Luma(AtWorld(Shoot(2), {lampPos.x, 0.0f, lampPos.z}));
  EXPECT_LT(off, pool * 0.5f);
}

TEST_F(RenderDemoTest, CarGlassAtNightMirrorsTheSkyInsteadOfGoingBlack) {
  showcase.SetNight(true);
  // Two panes raked like a windscreen towards the camera: the cars' glass, and the same glass
  // with its mirror turned off (how every window used to look at night).
  const MaterialPtr glass = content::VehicleMaterials::Make().glass;
  const MaterialPtr flat = glass->Clone();
  flat->reflection = 0.0f;
  auto mesh = std::make_shared<Mesh>(Primitives::Box({1.0f, 0.8f, 0.04f}));
  // Side by side in the street lamp's pool, where its glint shows on the glass.
  const glm::vec3 lamp = showcase.lampSpot->transform().position();
  const glm::vec3 at[2] = {{lamp.x - 1.0f, 1.0f, lamp.z + 2.0f}, {lamp.x + 1.0f, 1.0f, lamp.z + 2.0f}};
  const MaterialPtr materials[2] = {glass, flat};
  for (int i = 0; i < 2; ++i) {
    GameObject* pane = GameObject::Create(i == 0 ? "Glass" : "Flat glass");
    pane->transform().SetPosition(at[i]);
    pane->transform().SetEulerAngles({-55.0f, 0.0f, 0.0f});
    pane->AddComponent<MeshRenderer>(mesh, materials[i]);
  }
  const Image& img = Shoot(3, "render-demo-night-glass.png");
  const glm::vec3 mirrored = AtWorld(img, at[0]), black = AtWorld(img, at[1]);
  SCOPED_TRACE("glass " + Str(mirrored) + ", flat " + Str(black));
  EXPECT_GT(Luma(mirrored), 0.08f) << "not black";
  EXPECT_GT(Luma(mirrored), Luma(black) * 1.5f + 0.03f) << "brighter than flat glass";
}

}  // namespace
