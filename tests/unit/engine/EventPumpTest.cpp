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

// SDL's virtual controllers: plugged in and pulled out while the game runs, as a real pad is.
struct VirtualPad {
  int rumbles = 0;
  SDL_Joystick* handle = nullptr;  // ours, to move its stick and triggers

  static int Rumble(void* self, Uint16, Uint16) {
    ++static_cast<VirtualPad*>(self)->rumbles;
    return 0;
  }
  void Plug() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "virtual pad";
    desc.userdata = this;
    desc.Rumble = &VirtualPad::Rumble;
    const int deviceIndex = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(deviceIndex, 0) << SDL_GetError();
    handle = SDL_JoystickOpen(deviceIndex);
    ASSERT_NE(handle, nullptr) << SDL_GetError();
  }
  void Axis(SDL_GameControllerAxis axis, float value) {
    SDL_JoystickSetVirtualAxis(handle, axis, static_cast<Sint16>(value * 32767.0f));
  }
  void Pull() {
    // Device indices shift as pads go: find this one's by its instance.
    const SDL_JoystickID instance = SDL_JoystickInstanceID(handle);
    SDL_JoystickClose(handle);
    handle = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == instance) {
        ASSERT_EQ(SDL_JoystickDetachVirtual(i), 0) << SDL_GetError();
      }
  }
};

TEST_F(EventPumpTest, APadPluggedInOrPulledOutWhileRunningIsPickedUpAndRumbles) {
  Frame();
  ASSERT_FALSE(Input::gamepadConnected());
  VirtualPad first;
  first.Plug();
  Frame();
  ASSERT_TRUE(Input::gamepadConnected());
  first.Axis(SDL_CONTROLLER_AXIS_LEFTX, 1.0f);
  first.Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f);
  Frame();
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
  EXPECT_NEAR(Input::GetGamepadAxis(GamepadAxis::TriggerRight), 1.0f, 1e-3f);
  EXPECT_TRUE(Input::Service().Rumble(1.0f, 0.5f, 100));
  EXPECT_EQ(first.rumbles, 1);

  // Pulled out with the stick pushed: nothing stays held, and rumble has nowhere to go.
  first.Pull();
  Frame();
  EXPECT_FALSE(Input::gamepadConnected());
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
  EXPECT_EQ(Input::GetGamepadAxis(GamepadAxis::TriggerRight), 0.0f);
  EXPECT_FALSE(Input::Service().Rumble(1.0f, 0.5f, 100));

  // Another pad plugged in later drives and rumbles in its turn.
  VirtualPad second;
  second.Plug();
  Frame();
  ASSERT_TRUE(Input::gamepadConnected());
  second.Axis(SDL_CONTROLLER_AXIS_LEFTX, -1.0f);
  Frame();
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
  EXPECT_TRUE(Input::Service().Rumble(0.2f, 0.2f, 50));
  EXPECT_EQ(second.rumbles, 1);
  second.Pull();
  Frame();
  EXPECT_FALSE(Input::gamepadConnected());
}

// Two pads: pulling out the one in use hands over to the other.
TEST_F(EventPumpTest, PullingOutThePadInUseCarriesOnWithAnother) {
  VirtualPad first, second;
  first.Plug();
  second.Plug();
  Frame();
  ASSERT_TRUE(Input::gamepadConnected());
  first.Pull();
  Frame();
  EXPECT_TRUE(Input::gamepadConnected());
  second.Axis(SDL_CONTROLLER_AXIS_LEFTX, 1.0f);
  Frame();
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
  EXPECT_TRUE(Input::Service().Rumble(1.0f, 1.0f, 50));
  EXPECT_EQ(second.rumbles, 1);
  second.Pull();
  Frame();
  EXPECT_FALSE(Input::gamepadConnected());
}

}  // namespace
