#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/backend/sdl/EventPump.h"
#include "engine/core/Engine.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"

#include "EngineTestFixture.h"

using namespace engine;

namespace {

class EventPumpTest : public BareEngineTest {
 protected:
  void SetUp() override {
    BareEngineTest::SetUp();
    Input::Service().SetBackend(std::make_unique<EventPump>());
  }
  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
};

TEST_F(EventPumpTest, KeysMouseAndCloseReachTheEngine) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_W;
  Push(key);
  SDL_Event repeat = key;
  repeat.key.repeat = 1;
  Push(repeat);  // a repeat neither presses nor releases
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 40;
  down.button.y = 50;
  Push(down);
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(Key::W));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), glm::vec2(40, 50));
  ASSERT_EQ(Input::touchCount(), 1);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  Frame();
  EXPECT_TRUE(Input::GetKey(Key::W));
  EXPECT_TRUE(Device::Get().quitRequested());
}

TEST_F(EventPumpTest, MouseEventsMadeFromTouchesAreLeftToTheFingers) {
  SDL_Event fake{};
  fake.type = SDL_MOUSEBUTTONDOWN;
  fake.button.which = SDL_TOUCH_MOUSEID;
  fake.button.button = SDL_BUTTON_LEFT;
  Push(fake);
  Frame();
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::touchCount(), 0);
}

// A script drives the game: what the window system says of keys, pointer and focus must not
// release or move what the script holds, but the close button still quits.
TEST_F(EventPumpTest, WithoutPlayerInputTheScriptsInputIsTheOnlyInput) {
  Input::Service().SetBackend(std::make_unique<EventPump>(false));
  Input::Service().KeyChange(Key::W, true);
  Input::Service().MouseButton(0, true, {40, 50});
  SDL_Event key{};
  key.type = SDL_KEYUP;
  key.key.keysym.scancode = SDL_SCANCODE_W;
  Push(key);
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 640;
  motion.motion.y = 360;
  Push(motion);
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Push(focus);
  Frame();
  EXPECT_TRUE(Input::GetKey(Key::W));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), glm::vec2(40, 50));
  EXPECT_FALSE(Device::Get().quitRequested());

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  Frame();
  EXPECT_TRUE(Device::Get().quitRequested());
}

TEST_F(EventPumpTest, WithoutAPadRumbleFails) { EXPECT_FALSE(Input::Service().Rumble(1, 1, 100)); }

}  // namespace
