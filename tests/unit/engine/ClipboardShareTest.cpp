#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/backend/sdl/ClipboardShare.h"
#include "engine/backend/sdl/ClipboardShareNotice.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

class ClipboardShareTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The dummy video driver keeps a clipboard of its own, so this runs without a display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    Engine::Reset();
    Engine::Get().scenes().Register(0, "s", [](Scene&) {});
    Engine::Get().scenes().LoadScene(0);
    InstallClipboardShare();
  }
  void TearDown() override {
    Engine::Reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  static void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) Engine::Get().Frame(1 / 60.0f);
  }
  static std::string Clipboard() {
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
  }
};

TEST_F(ClipboardShareTest, ASharePutsSubjectAndTextOnTheClipboardAndShowsTheNoticeForTwoSeconds) {
  ShareRequest request;
  request.SetSubject("ZENOVAR");
  request.SetText("https://example.com/store");
  request.Share();

  EXPECT_EQ(Clipboard(), "ZENOVAR\nhttps://example.com/store");
  auto& notice = Engine::Get().Service<ClipboardShareNotice>();
  EXPECT_TRUE(notice.visible());
  UiDrawList list = notice.Build({1280.0f, 720.0f});
  bool hasText = false;
  for (auto& c : list.commands())
    if (auto* t = std::get_if<UiTextDraw>(&c.draw)) hasText |= t->text == kClipboardShareNotice;
  EXPECT_TRUE(hasText);

  Run(1.5f);
  EXPECT_TRUE(notice.visible());
  Run(0.6f);
  EXPECT_FALSE(notice.visible());
  EXPECT_TRUE(notice.Build({1280.0f, 720.0f}).empty());
}

TEST_F(ClipboardShareTest, AnEmptySubjectLeavesOnlyTheText) {
  EXPECT_EQ(ClipboardTextFor({"", "just text"}), "just text");
  EXPECT_EQ(ClipboardTextFor({"only subject", ""}), "only subject");
}

}  // namespace
