/*
 * Turns SDL's queued events into calls on the input system. Pump drains the queue into Handle,
 * which drops player input when the pump was built without it, translates the rest with the key
 * map helpers and then passes the event to the listeners. The open pad and its instance id are
 * shared state: OpenController and CloseController set them together, Handle compares the id to
 * ignore other pads, and Rumble drives that same pad.
 */
#include "engine/backend/sdl/EventPump.h"

#include <SDL.h>

#include "engine/backend/sdl/SdlKeyMap.h"
#include "engine/device/Device.h"
#include "engine/input/InputSystem.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// SDL reports fingers in 0..1 of the window they touch.
glm::vec2 FingerPosition(const SDL_TouchFingerEvent& f) {
  // Without a usable window id the window with keyboard focus stands in; with neither, the size
  // stays 0 by 0 and the finger lands at the origin. In a window 1280 wide, x 0.25 becomes 320.
  SDL_Window* window = f.windowID ? SDL_GetWindowFromID(f.windowID) : nullptr;
  if (!window) window = SDL_GetKeyboardFocus();
  int w = 0, h = 0;
  if (window) SDL_GetWindowSize(window, &w, &h);
  return {f.x * static_cast<float>(w), f.y * static_cast<float>(h)};
}

// -1 marks a button the engine has no index for, such as a side button; Handle skips those.
int MouseButtonIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

}  // namespace

EventPump::EventPump(bool takePlayerInput) : takePlayerInput_(takePlayerInput) {
  // Both subsystems are requested together; if that fails, events alone are tried, so keyboard and
  // mouse can work without pad support.
  if (SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) == 0) {
    started_ = true;
  } else {
    log::Writef(log::Level::Warning, "input", "no game controller support (%s); playing without a gamepad",
                SDL_GetError());
    started_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
  }
}

EventPump::~EventPump() {
  // The pad has to be closed while its subsystem is still running.
  if (controller_) SDL_GameControllerClose(controller_);
  if (started_) SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

void EventPump::Pump(InputSystem& input) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event, input);
}

// The window system's input: what a player does, as opposed to the window's own events.
static bool IsPlayerInput(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION: return true;
    // Of the window events only focus loss counts, because Handle answers it by releasing
    // everything held.
    case SDL_WINDOWEVENT: return e.window.event == SDL_WINDOWEVENT_FOCUS_LOST;
    default: return false;
  }
}

void EventPump::Handle(const SDL_Event& e, InputSystem& input) {
  // Returning here also hides the event from the listeners. A break in the switch below does not:
  // key repeats and another pad's buttons still reach them.
  if (!takePlayerInput_ && IsPlayerInput(e)) return;
  switch (e.type) {
    case SDL_QUIT: Device::Get().Quit(); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (e.key.repeat) break;
      if (auto key = KeyFromScancode(e.key.keysym.scancode)) input.KeyChange(*key, e.type == SDL_KEYDOWN);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      input.MouseMove({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      if (int b = MouseButtonIndex(e.button.button); b >= 0)
        input.MouseButton(b, e.type == SDL_MOUSEBUTTONDOWN,
                          {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
      break;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      float steps = e.wheel.preciseY;
      // Flipped scrolling arrives with its sign reversed, so it is turned back. A purely sideways
      // scroll leaves 0 steps and is not reported.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
      if (steps != 0.0f) input.MouseWheel(steps);
      break;
    }
    case SDL_FINGERDOWN:
      input.FingerDown(static_cast<std::int64_t>(e.tfinger.fingerId), FingerPosition(e.tfinger));
      break;
    case SDL_FINGERMOTION:
      input.FingerMove(static_cast<std::int64_t>(e.tfinger.fingerId), FingerPosition(e.tfinger));
      break;
    case SDL_FINGERUP: input.FingerUp(static_cast<std::int64_t>(e.tfinger.fingerId), FingerPosition(e.tfinger)); break;
    case SDL_CONTROLLERDEVICEADDED:
      // Here `which` is a device index, while the removal event below carries an instance id; the
      // two must not be mixed.
      if (!controller_) OpenController(e.cdevice.which, input);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (controller_ && e.cdevice.which == controllerInstance_) {
        // This must come before the loop, which runs only while controller_ is null. A pad that
        // fails to open leaves it null, so the next index is tried.
        CloseController(input);
        // Carry on with another pad if one is still plugged in.
        for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i)
          if (SDL_IsGameController(i)) OpenController(i, input);
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (e.cbutton.which != controllerInstance_) break;
      if (auto b = GamepadButtonFromSdl(e.cbutton.button))
        input.GamepadButtonChange(*b, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (e.caxis.which != controllerInstance_) break;
      // Scales the 16-bit value to about -1..1: 32767 becomes 1 and 16384 about 0.5.
      if (auto a = GamepadAxisFromSdl(e.caxis.axis))
        input.GamepadAxisChange(*a, static_cast<float>(e.caxis.value) / 32767.0f);
      break;
    case SDL_WINDOWEVENT:
      // A key let go while another window has the focus might not be reported here and would
      // otherwise stay held.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.ReleaseAll();
      break;
    default: break;
  }
  for (const Listener& l : listeners_) l(e);
}

void EventPump::OpenController(int deviceIndex, InputSystem& input) {
  // On failure controller_ stays null and the input system hears nothing, so a pad added later can
  // still be opened.
  controller_ = SDL_GameControllerOpen(deviceIndex);
  if (!controller_) return;
  controllerInstance_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_));
  const char* name = SDL_GameControllerName(controller_);
  input.GamepadConnected(true, name ? name : "gamepad");
}

void EventPump::CloseController(InputSystem& input) {
  SDL_GameControllerClose(controller_);
  controller_ = nullptr;
  controllerInstance_ = -1;
  input.GamepadConnected(false);
}

bool EventPump::Rumble(float lowFrequency, float highFrequency, int milliseconds) {
  // Clamping first keeps the product within Uint16: 0.5 gives 32767 and 2.0 gives 65535.
  auto strength = [](float v) { return static_cast<Uint16>(SDL_clamp(v, 0.0f, 1.0f) * 65535.0f); };
  if (controller_ && SDL_GameControllerRumble(controller_, strength(lowFrequency), strength(highFrequency),
                                              static_cast<Uint32>(milliseconds > 0 ? milliseconds : 0)) == 0)
    return true;
  // Reached with no pad open or when the pad refuses the rumble. The flag is not reset, so the
  // message appears once per pump even if pads come and go.
  if (!noPadReported_) {
    noPadReported_ = true;
    log::Info("input", "no gamepad that can rumble; vibration shows as a camera shake");
  }
  return false;
}

}  // namespace engine
