#include "web/WebPlatform.h"

#include <emscripten.h>

#include <memory>
#include <optional>
#include <string>

#include <SDL.h>
#include <glm/vec3.hpp>

#include "app/StateSnapshot.h"
#include "engine/backend/sdl/ClipboardShare.h"
#include "engine/backend/sdl/EventPump.h"
#include "engine/backend/sdl/SdlAccelerometer.h"
#include "engine/backend/sdl/SdlDevice.h"
#include "engine/core/Engine.h"
#include "engine/device/Device.h"
#include "engine/device/WebAddress.h"
#include "engine/input/InputSystem.h"
#include "engine/share/Share.h"
#include "engine/vehicle/TiltInput.h"

// The page's side (web/platform.js); each is a no-op answer when the page has not set it up.
// clang-format off
EM_JS(void, web_open_url, (const char* address), {
  if (Module.parkingOpenURL) Module.parkingOpenURL(UTF8ToString(address));
});
EM_JS(int, web_vibrate, (int milliseconds), {
  return Module.parkingVibrate ? (Module.parkingVibrate(milliseconds) ? 1 : 0) : 0;
});
EM_JS(void, web_share, (const char* subject, const char* text, const char* clipboardText), {
  if (Module.parkingShare) Module.parkingShare(UTF8ToString(subject), UTF8ToString(text), UTF8ToString(clipboardText));
});
// The latest tilt: "up" in the device's own axes (m/s^2) into out[0..2], the screen's turn in
// degrees (screen.orientation.angle) into out[3]; 0 while no reading has come.
EM_JS(int, web_read_tilt, (float* out), {
  const t = Module.parkingTilt ? Module.parkingTilt() : null;
  if (!t) return 0;
  for (let i = 0; i < 4; i++) HEAPF32[(out >> 2) + i] = t[i];
  return 1;
});
// The page's requests, one code at a time (0: none left); see PageRequests below.
EM_JS(int, web_take_request, (), {
  const queue = Module.parkingRequests;
  return queue && queue.length ? queue.shift() : 0;
});
EM_JS(void, web_give_state, (const char* json), {
  const waiting = Module.parkingStateWaiters || [];
  Module.parkingStateWaiters = [];
  const text = UTF8ToString(json);
  for (const resolve of waiting) resolve(text);
});
// clang-format on

namespace web {

namespace {

class WebDevice final : public engine::DeviceBackend {
 public:
  // The browser keeps the screen on only through the Wake Lock API, which needs a gesture of
  // its own; a phone's screen-off time is long enough for a level.
  void SetScreenSaverEnabled(bool) override {}
  // Device::OpenURL has let through only http and https addresses; the page checks again.
  void OpenURL(const std::string& address) override {
    if (engine::IsWebAddress(address)) web_open_url(address.c_str());
  }
  bool Vibrate(int milliseconds) override { return web_vibrate(milliseconds) != 0; }
  engine::RuntimePlatform Platform() const override { return engine::PlatformFromSdlName(SDL_GetPlatform()); }
};

engine::ScreenOrientation OrientationFor(float degrees) {
  const int quarter = ((static_cast<int>(degrees) % 360) + 360) % 360 / 90;
  switch (quarter) {
    case 1: return engine::ScreenOrientation::Landscape;
    case 2: return engine::ScreenOrientation::PortraitFlipped;
    case 3: return engine::ScreenOrientation::LandscapeFlipped;
    default: return engine::ScreenOrientation::Portrait;
  }
}

std::optional<glm::vec3> ReadTilt() {
  float t[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  if (!web_read_tilt(t)) return std::nullopt;
  return engine::ToScreenAxes({t[0], t[1], t[2]}, OrientationFor(t[3]));
}

// What the page asks of the game (web/platform.js queues it), answered between two frames: a
// call into the game while a script's frame has handed control back to the browser would
// run on top of that frame's saved stack.
class PageRequests final : public engine::System {
 public:
  enum Code { kShareCopied = 1, kTakePlayerInput = 2, kLeavePlayerInput = 3, kState = 4 };

  void EndFrame() override {
    while (const int code = web_take_request()) {
      switch (code) {
        case kShareCopied:
          // The share went to the clipboard (the browser has no share sheet): the desktop's notice.
          engine::Engine::Get().Service<engine::ShareSheet>().SetNotice(engine::kClipboardShareNotice,
                                                                        engine::kClipboardShareNoticeSeconds);
          break;
        case kTakePlayerInput:
        case kLeavePlayerInput:
          // A script run leaves the page's own input out, as a desktop script run does the
          // window's; a page that plays along under a script (the browser test) lets it in.
          engine::Engine::Get().Service<engine::InputSystem>().SetBackend(
              std::make_unique<engine::EventPump>(code == kTakePlayerInput));
          break;
        case kState: web_give_state(app::StateSnapshot::Take().dump().c_str()); break;
        default: break;
      }
    }
  }
};

}  // namespace

void InstallWebPlatform() {
  engine::Engine::Get().Service<PageRequests>();
  engine::Device::Get().SetBackend(std::make_unique<WebDevice>());
  engine::Engine::Get().Service<engine::ShareSheet>().SetBackend([](const engine::SharedItem& item) {
    web_share(item.subject.c_str(), item.text.c_str(), engine::ClipboardTextFor(item).c_str());
  });
  // Until the page has a reading (a desktop browser never has one) the pointer stands in.
  engine::TiltInput::Get().SetAccelerometer(ReadTilt);
}

}  // namespace web
