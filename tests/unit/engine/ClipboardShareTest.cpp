/*
 * Shares text through the SDL clipboard and checks both results: the joined text on the clipboard,
 * and a notice that draws itself until its time runs out. The fixture starts SDL video before the
 * engine and stops it after, since the clipboard belongs to the video subsystem.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "EngineTestFixture.h"
#include "engine/backend/sdl/ClipboardShare.h"
#include "engine/backend/sdl/ClipboardShareNotice.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

class ClipboardShareTest : public EngineTest {
 protected:
  void SetUp() override {
    // The dummy video driver keeps a clipboard of its own, so this runs without a display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    EngineTest::SetUp();
    InstallClipboardShare();
  }
  void TearDown() override {
    EngineTest::TearDown();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  static std::string Clipboard() {
    // SDL hands over an allocated string that the caller must release with SDL_free, so it is
    // copied first.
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

  Seconds(1.5f);
  EXPECT_TRUE(notice.visible());
  // 1.5 s + 0.6 s = 2.1 s, just past the two seconds; an expired notice also builds an empty draw
  // list.
  Seconds(0.6f);
  EXPECT_FALSE(notice.visible());
  EXPECT_TRUE(notice.Build({1280.0f, 720.0f}).empty());
}

TEST_F(ClipboardShareTest, AnEmptySubjectLeavesOnlyTheText) {
  EXPECT_EQ(ClipboardTextFor({"", "just text"}), "just text");
  EXPECT_EQ(ClipboardTextFor({"only subject", ""}), "only subject");
}

}  // namespace
