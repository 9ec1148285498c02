/*
 * Resizes the window in the middle of a level, goes back to the main menu and checks by pixel
 * colour that the menu is laid out for the new size. Scripts drive the real game content through
 * its screens, a screenshot is taken, and MenuPicture turns layout units into pixels of that
 * picture. The steps depend on one another, so the early ones are ASSERTs that stop the test,
 * while the colour checks carry on after a miss.
 */
#include <gtest/gtest.h>
#include "ScratchDir.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/GameApp.h"
#include "app/ScriptRunner.h"
#include "content/GameContent.h"
#include "engine/core/Engine.h"
#include "engine/device/Display.h"
#include "engine/render/Renderer.h"
#include "engine/render/Fonts.h"
#include "engine/store/Settings.h"

using namespace app;

namespace {

// The main menu's panels as the layout places them: a 1280 x 720 reference, halfway between
// fitting the width and the height. Points are canvas units from a window corner.
struct MenuPicture {
  const engine::Image& image;
  glm::vec2 window;
  // The geometric mean of the two ratios. For 1024 x 768 that is sqrt(0.8 * 1.067), about 0.924,
  // so a point 134, 30 units from the top-left lands on pixel 124, 28.
  float scale() const { return std::sqrt(window.x / 1280.0f * (window.y / 720.0f)); }
  glm::vec4 FromTopLeft(glm::vec2 units) const { return At(units * scale()); }
  // x counts leftwards from the right edge: at 1024 wide and a scale of 0.924, 220 units give 1024
  // - 203, pixel column 821.
  glm::vec4 FromTopRight(glm::vec2 units) const { return At({window.x - units.x * scale(), units.y * scale()}); }
  glm::vec4 At(glm::vec2 p) const { return image.GetPixel(int(std::lround(p.x)), int(std::lround(p.y))); }
};

bool IsCardWhite(glm::vec4 c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; }
// Green is bounded on both sides so that white and pure red both fail.
bool IsAccentYellow(glm::vec4 c) { return c.r > 0.85f && c.g > 0.6f && c.g < 0.9f && c.b < 0.35f; }
std::string Describe(glm::vec4 c) {
  std::ostringstream s;
  s << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
  return s.str();
}

struct Resize {
  glm::ivec2 from, to;
};

class WindowResizeTest : public ::testing::TestWithParam<Resize> {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no DISPLAY";
    engine::Engine::Reset();
    dir_ = ScratchDirFor("parking-window-resize");
    std::filesystem::remove_all(dir_);
  }
  void TearDown() override {
    engine::Engine::Reset();
    engine::SetSettings(nullptr);
    std::filesystem::remove_all(dir_);
  }
  int Run(GameApp& game, const std::string& lines) {
    std::istringstream in(lines);
    ScriptRunner runner(game, out_, err_);
    return runner.RunScript(ParseScript(in));
  }
  std::filesystem::path dir_;
  std::ostringstream out_, err_;
};

TEST_P(WindowResizeTest, TheMainMenuIsLaidOutForAWindowResizedDuringALevel) {
  const Resize r = GetParam();
  Options options;
  options.dataDir = dir_.string();
  options.width = r.from.x;
  options.height = r.from.y;
  options.sizeGiven = true;
  options.fixedDt = 1.0 / 60.0;
  options.script = "automation";
  GameApp game(options);
  ASSERT_FALSE(game.Start(content::RegisterGameContent));

  ASSERT_EQ(Run(game,
                "wait 3.6\n"
                "press MainScreen onlevelCategoryButtonClick 1\n"
                "wait 0.6\n"
                "press BeginnerLevelsScreen onLevelButtonClick 1\n"
                "wait 2.5\n"
                "expect-screens GamePlayScreen\n"),
            0)
      << err_.str();
  engine::Display& display = engine::Display::Get();
  display.SetSize(r.to);
  ASSERT_EQ(Run(game, "frames 10\n"), 0);
  // Ten frames let the change arrive; stopping here keeps a window system's refusal from looking
  // like a layout error.
  ASSERT_EQ(display.size(), r.to) << "the window system did not take the new size";
  ASSERT_EQ(Run(game,
                "press GamePlayScreen OnPauseButtonClick\n"
                "wait 0.5\n"
                "press GamePausedScreen onHomeButtonClick\n"
                "wait 3\n"
                "expect-screens MainScreen\n"),
            0)
      << err_.str();
  std::string error;
  const std::string shot = (dir_ / "menu.png").string();
  ASSERT_TRUE(game.Screenshot(shot, error)) << error;
  const engine::Image& image = engine::Renderer::Find()->lastScreenshot();
  ASSERT_EQ(glm::ivec2(image.width(), image.height()), r.to);
  const MenuPicture menu{image, glm::vec2(r.to)};

  // The logo's white card: 260 x 100 units, 24 in from the top-left corner; its text and badge
  // stay clear of these points.
  for (glm::vec2 p : {glm::vec2{24 + 110, 24 + 6}, glm::vec2{24 + 240, 24 + 40}, glm::vec2{24 + 110, 24 + 94}}) {
    // The card covers 24 to 284 units across and 24 to 124 down, so the points lie near its top
    // edge, right side and bottom edge.
    const glm::vec4 c = menu.FromTopLeft(p);
    EXPECT_TRUE(IsCardWhite(c)) << "logo card at " << p.x << ", " << p.y << " units: " << Describe(c) << " (picture in "
                                << shot << ")";
  }
  // The "SELECT MODE" ribbon: 64 units high, its top 34 units from the window's top, centred
  // over the 392-unit card that ends 24 units in from the right edge.
  const glm::vec2 text = engine::MeasureText(engine::FontId::Bold, 30.0f, "SELECT MODE");
  // The ribbon is the measured text plus 116 units, so the end points follow the font's width.
  const float halfWidth = (text.x + 44.0f + 72.0f) * 0.5f;
  // Half of the 392-unit card plus its 24-unit margin: 220 units from the right edge.
  const float centre = 24.0f + 196.0f;
  for (glm::vec2 p : {glm::vec2{centre + halfWidth - 14, 34 + 28}, glm::vec2{centre - halfWidth + 14, 34 + 28},
                      glm::vec2{centre, 34 + 4}}) {
    const glm::vec4 c = menu.FromTopRight(p);
    EXPECT_TRUE(IsAccentYellow(c)) << "title ribbon at " << p.x << ", " << p.y
                                   << " units from the top-right: " << Describe(c) << " (picture in " << shot << ")";
  }
  if (HasFailure()) {
    // Keep the picture for whoever reads the failure.
    const std::filesystem::path kept = std::filesystem::temp_directory_path() / "parking-window-resize-failed.png";
    // TearDown deletes the data folder, hence the copy outside it. The size pairs share one file
    // name, so a later failing pair replaces the picture.
    std::filesystem::copy_file(shot, kept, std::filesystem::copy_options::overwrite_existing);
    ADD_FAILURE() << "the menu's picture is kept at " << kept;
  }
}

// The pairs change the shape between 16:9 and 4:3 in both directions, and 1280 x 720 to 1600 x 900
// changes the size alone.
INSTANTIATE_TEST_SUITE_P(Sizes, WindowResizeTest,
                         ::testing::Values(Resize{{1280, 720}, {1024, 768}}, Resize{{1024, 768}, {1280, 720}},
                                           Resize{{1280, 720}, {1600, 900}}, Resize{{1600, 900}, {800, 600}}),
                         [](const testing::TestParamInfo<Resize>& info) {
                           // Builds names such as 1280x720_to_1024x768, since gtest accepts only
                           // letters, digits and underscores in them.
                           const Resize& r = info.param;
                           return std::to_string(r.from.x) + "x" + std::to_string(r.from.y) + "_to_" +
                                  std::to_string(r.to.x) + "x" + std::to_string(r.to.y);
                         });

}  // namespace
