#include "engine/backend/sdl/Window.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include <SDL.h>

#include "engine/core/AppInfo.h"

namespace engine {

namespace {
double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

const char* Env(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

// Which display the environment names. SDL would otherwise probe every driver it has: Wayland's
// probe prints its own complaint, and when no display answers SDL settles on its offscreen
// driver, a window nobody sees. A driver asked for by name (SDL_VIDEODRIVER) is left alone.
std::string ChooseVideoDriver() {
  if (Env("SDL_VIDEODRIVER")) return {};
  const bool x11 = Env("DISPLAY") != nullptr, wayland = Env("WAYLAND_DISPLAY") != nullptr;
  if (x11 && !wayland) return "x11";
  if (wayland && !x11) return "wayland";
  return {};
}

constexpr int kDisplayAttempts = 3;
constexpr Uint32 kDisplayRetryMilliseconds = 250;

bool IsWindowless(const char* driver) {
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
                    std::strcmp(driver, "evdev") == 0);
}

// Set by PrepareDisplay, taken by the next window: its video subsystem and GL library are
// released by that window's destructor.
bool displayPrepared = false;

}  // namespace

bool Window::PrepareDisplay(std::string* error) {
  if (displayPrepared) return true;
  auto fail = [&](const std::string& what) {
    if (error) *error = what + ": " + SDL_GetError();
    return false;
  };
  const std::string driver = ChooseVideoDriver();
  if (!driver.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, driver.c_str());
  // A display server busy with many clients at once can refuse a connection for a moment:
  // a few tries before giving up.
  bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  for (int attempt = 1; !started && !driver.empty() && attempt < kDisplayAttempts; ++attempt) {
    SDL_Delay(kDisplayRetryMilliseconds);
    started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  }
  if (!started) {
    if (driver == "x11") return fail(std::string("no display answers at DISPLAY=") + Env("DISPLAY"));
    if (driver == "wayland")
      return fail(std::string("no display answers at WAYLAND_DISPLAY=") + Env("WAYLAND_DISPLAY"));
    return fail("cannot start SDL video");
  }
  if (const char* current = SDL_GetCurrentVideoDriver(); !Env("SDL_VIDEODRIVER") && IsWindowless(current)) {
    const std::string name = current;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (error) *error = "no display answers (SDL found only its " + name + " driver)";
    return false;
  }
  // Before the library loads: SDL picks its GL interface (GLX or EGL) by the profile asked for.
#ifdef __EMSCRIPTEN__
  // WebGL 2, which is OpenGL ES 3.0.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  // Loading the GL library starts the driver (Mesa loads LLVM here): most of a window's cost.
  if (SDL_GL_LoadLibrary(nullptr) != 0) {
    const bool failed = fail("cannot load the OpenGL library");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return failed;
  }
  displayPrepared = true;
  return true;
}

std::unique_ptr<Window> Window::Create(const WindowDef& def, std::string* error) {
  auto fail = [&](const std::string& what) -> std::unique_ptr<Window> {
    if (error) *error = what + ": " + SDL_GetError();
    return nullptr;
  };
  if (!PrepareDisplay(error)) return nullptr;
  displayPrepared = false;
  std::unique_ptr<Window> w(new Window());
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (def.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (def.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= def.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  const std::string& title = def.title.empty() ? GetAppInfo().windowTitle : def.title;
  w->window_ =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, def.width, def.height, flags);
  if (!w->window_) return fail("cannot open a window");
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) return fail("cannot create an OpenGL 3.3 core context");
  SDL_GL_MakeCurrent(w->window_, static_cast<SDL_GLContext>(w->context_));
  w->frameLimit_ = def.frameLimit;
  w->SetVsync(def.vsync);
  return w;
}

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  SDL_GL_UnloadLibrary();  // PrepareDisplay's hold; the window's own went with it
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::windowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

glm::ivec2 Window::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

void Window::SetVsync(bool on) {
#ifdef __EMSCRIPTEN__
  // The browser paces the frames (one per display refresh); there is no swap interval to set.
  vsync_ = on;
  return;
#endif
  // Adaptive vsync first (a late frame tears rather than waits a whole refresh), then plain.
  vsync_ = on && (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0);
  if (!on) SDL_GL_SetSwapInterval(0);
}

void Window::SetSize(int width, int height) { SDL_SetWindowSize(window_, width, height); }
void Window::SetMinimumSize(int width, int height) { SDL_SetWindowMinimumSize(window_, width, height); }
void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }
uint32_t Window::id() const { return SDL_GetWindowID(window_); }

void Window::Present() {
  SDL_GL_SwapWindow(window_);
#ifdef __EMSCRIPTEN__
  return;  // the browser presents when the frame's callback returns, at its own pace
#endif
  if (frameLimit_ <= 0) return;
  // Without a real vertical blank (virtual displays, drivers that ignore the swap interval) the
  // swap returns at once; hold the pace here. With vsync working we are already on time.
  double period = 1.0 / frameLimit_;
  double now = Now();
  if (nextFrame_ == 0.0 || now - nextFrame_ > period) nextFrame_ = now;  // first frame, or fell behind
  nextFrame_ += period;
  double wait = nextFrame_ - Now();
  if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

}  // namespace engine
