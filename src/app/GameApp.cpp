#include "app/GameApp.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>

#include <glm/common.hpp>

#include "app/FrameTimes.h"
#include "app/Version.h"
#include "app/WindowKeys.h"
#include "engine/audio/Audio.h"
#include "engine/backend/gl/GlRenderer.h"
#include "engine/backend/null/NullInput.h"
#include "engine/backend/openal/OpenALAudioDevice.h"
#include "engine/backend/sdl/ClipboardShare.h"
#include "engine/backend/sdl/EventPump.h"
#include "engine/backend/sdl/SdlAccelerometer.h"
#include "engine/backend/sdl/SdlDevice.h"
#include "engine/backend/sdl/SdlDisplay.h"
#include "engine/backend/sdl/Window.h"
#include "engine/core/BackgroundTask.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Device.h"
#include "engine/device/Display.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Renderer.h"
#include "engine/store/MemorySettingsStore.h"
#include "engine/store/OpenSettingsStore.h"
#include "engine/store/Settings.h"
#include "engine/time/Time.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiSystem.h"
#include "game/core/WindowMode.h"

namespace app {

namespace {

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool HasDisplayEnvironment() {
#ifdef __EMSCRIPTEN__
  return true;  // the page's canvas
#endif
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

std::uint32_t ClockSeed() {
  const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  return static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
}

}  // namespace

GameApp::GameApp(Options options) : options_(std::move(options)), fixedDt_(FrameDurationFor(options_)) {
  // Before any window, data folder or engine message: they take the game's name from it.
  engine::SetAppInfo(ParkingAppInfo());
}

GameApp::~GameApp() {
  // Scenes and services (the renderer and sound device among them) go before the window.
  engine::Engine::Reset();
  window_.reset();
}

std::optional<int> GameApp::Start(const ContentRegistrar& registerContent,
                                  const ContentRegistrar& startReadingContent) {
  if (startReadingContent) startReadingContent();
  std::filesystem::path dir = options_.dataDir.empty() ? engine::DefaultDataDir(engine::GetAppInfo().dataFolderName)
                                                       : std::filesystem::path(options_.dataDir);
  // A store this process still holds (an earlier run's, in tests) closes first: the folder is
  // one store's at a time.
  engine::SetSettings(nullptr);
  auto openStore = [dir]() -> std::unique_ptr<engine::SettingsStore> {
    if (dir.empty()) {
      engine::log::Warning("app", "no home folder to keep settings in; they last for this run only");
      return std::make_unique<engine::MemorySettingsStore>();
    }
    return engine::OpenSettingsStore(dir);
  };

  if (options_.headless) {
    engine::SetSettings(openStore());
    InstallHeadlessBackends();
  } else if (!OpenWindow(openStore)) {
    return 1;
  }

  ConnectPointerToUi();

  seed_ = options_.seed ? *options_.seed : ClockSeed();
  engine::Device::Get().Seed(seed_);

  if (registerContent) registerContent();
  auto& scenes = engine::Engine::Get().scenes();
  if (!scenes.IsRegistered(0)) {
    // Content that cannot start (a bad asset file) has said why and registered nothing; only
    // scenes registered without a scene 0 are a mistake to report here.
    if (scenes.IsRegistered(1)) engine::log::Error("app", "the game registered no scene 0 to start with");
    return 1;
  }
  if (!options_.frameLog.empty()) {
    frameLog_.reset(std::fopen(options_.frameLog.c_str(), "w"));
    if (!frameLog_)
      engine::log::Warning("app", "cannot write the frame log " + options_.frameLog + "; running without it");
  }
  // In a window the first frame is presented as soon as what it shows is built; headless
  // there is no frame to show, and runs keep the one build they always had.
  if (options_.headless)
    scenes.LoadScene(0);
  else
    scenes.LoadSceneShownFirst(0);
  lastFrameAt_ = -1.0;
  return std::nullopt;
}

void GameApp::InstallHeadlessBackends() {
  auto& engine = engine::Engine::Get();
  engine.Service<engine::InputSystem>().SetBackend(std::make_unique<engine::NullInput>());
  engine::Device::Get().SetBackend(nullptr);  // the null device
  // The UI lays out for the size a window would have.
  engine.Service<engine::UiSystem>().SetScreenSize(
      {static_cast<float>(options_.width), static_cast<float>(options_.height)});
}

bool GameApp::OpenWindow(const std::function<std::unique_ptr<engine::SettingsStore>()>& openStore) {
  if (!HasDisplayEnvironment()) {
    engine::log::Error("app", "no display (set DISPLAY or use --headless)");
    engine::SetSettings(openStore());
    return false;
  }
  // The display and the GL driver start on this thread while the settings (a file and its
  // journal to create and sync) and the sound device open on workers: neither needs the other.
  // The window's size waits for the settings; the sound device for the window.
  std::future<std::unique_ptr<engine::SettingsStore>> store = engine::RunInBackground(openStore);
  std::future<std::unique_ptr<engine::AudioDevice>> sound =
      engine::RunInBackground([] { return engine::OpenALAudioDevice::OpenOrSilent(); });
  std::string error;
  const bool displayReady = engine::Window::PrepareDisplay(&error);
  engine::SetSettings(store.get());
  auto& engine = engine::Engine::Get();
  engine.Service<engine::Audio>().UseDevice(sound.get());
  if (!displayReady) {
    engine::log::Error("app", "cannot open a window: " + error);
    return false;
  }
  // The window as the player left it, unless the command line says otherwise for this run.
  const glm::ivec2 size =
      options_.sizeGiven ? glm::ivec2(options_.width, options_.height) : game::WindowMode::StoredSize();
  engine::WindowDef def;
  def.width = size.x;
  def.height = size.y;
  window_ = engine::Window::Create(def, &error);
  if (!window_) {
    engine::log::Error("app", "cannot open a window: " + error);
    return false;
  }
#ifdef __EMSCRIPTEN__
  // The page sizes the canvas: a phone's window is smaller than the desktop's minimum, which
  // would stretch the picture over it, and there is no window size to remember.
  const bool rememberSize = false;
#else
  // A smaller --size (tests, benchmarks) stays what it is asked to be.
  const glm::ivec2 minimum = glm::min(size, game::WindowMode::kMinimumSize);
  window_->SetMinimumSize(minimum.x, minimum.y);
  const bool rememberSize = !options_.sizeGiven;
#endif
  if ((options_.fullscreen || game::WindowMode::StoredFullscreen()) && !engine::SetWindowFullscreen(*window_, true))
    engine::log::Warning("app", "cannot go fullscreen; staying in a window");
  engine.InstallService<WindowKeys>(std::make_unique<WindowKeys>(rememberSize));
  engine.InstallService<engine::Renderer>(std::make_unique<engine::gl::GlRenderer>(*window_));
  engine.Service<engine::InputSystem>().SetBackend(std::make_unique<engine::EventPump>(options_.script.empty()));
  // Automation runs list the addresses they would open without starting a browser.
  engine::Device::Get().SetBackend(std::make_unique<engine::SdlDevice>(options_.script.empty()));
  engine::Display::Get().SetBackend(std::make_unique<engine::SdlDisplay>(*window_));
  engine::InstallClipboardShare();
  engine::InstallSdlAccelerometer();  // tilt steering where the device has one
  return true;
}

static_assert(engine::PointerEvent::kMouse == engine::UiInput::kMousePointer, "one id for the mouse");

void GameApp::ConnectPointerToUi() {
  // Every pointer change the input service applies reaches the UI's dispatch in that order.
  auto& engine = engine::Engine::Get();
  engine.Service<engine::InputSystem>().pointerEvents().Subscribe([](const engine::PointerEvent& e) {
    auto& ui = engine::Engine::Get().Service<engine::UiInput>();
    switch (e.type) {
      case engine::PointerEvent::Type::Down: ui.PointerDown(e.id, e.position); break;
      case engine::PointerEvent::Type::Up: ui.PointerUp(e.id, e.position); break;
      case engine::PointerEvent::Type::Move: ui.PointerMove(e.id, e.position); break;
      case engine::PointerEvent::Type::Cancel: ui.PointerCancel(e.id); break;
    }
  });
}

double GameApp::Frame() {
  double dt = fixedDt_;
  if (dt <= 0.0) {
    const double now = SteadySeconds();
    dt = lastFrameAt_ < 0.0 ? 1.0 / 60.0 : std::min(now - lastFrameAt_, kMaxRealFrame);
    lastFrameAt_ = now;
  }
  const double begun = SteadySeconds();
  auto& scenes = engine::Engine::Get().scenes();
  const bool loadingBefore = scenes.loadingScene();
  engine::Engine::Get().Frame(static_cast<float>(dt));
  const double ms = (SteadySeconds() - begun) * 1000.0;
  engine::Engine::Get().Service<FrameTimes>().Record(ms);
  if (frameLog_) LogFrame(ms, loadingBefore || scenes.loadingScene());
  // In a window only: headless runs (the proofs) are short, and their CPU time is counted.
  if (window_) heapTrim_.Frame(SteadySeconds());
#ifdef __EMSCRIPTEN__
  if (handBackEachFrame_) emscripten_sleep(0);
#endif
  return static_cast<float>(dt);
}

void GameApp::LogFrame(double ms, bool loading) {
  std::fprintf(frameLog_.get(), "%lld %.3f %d\n", engine::Time::frameCount(), ms, loading ? 1 : 0);
  // A reader follows the file while the game runs; a second's worth at a time is enough.
  if (engine::Time::frameCount() % 60 == 0) std::fflush(frameLog_.get());
}

bool GameApp::quitRequested() const { return engine::Device::Get().quitRequested(); }

int GameApp::Run() {
  while (!quitRequested()) Frame();
  return 0;
}

bool GameApp::Screenshot(const std::string& path, std::string& error) {
  engine::Renderer* renderer = engine::Renderer::Find();
  if (!window_ || !renderer) {
    error = "no window to capture (screenshot needs a run without --headless)";
    return false;
  }
  std::error_code ec;
  const std::filesystem::path file(path);
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::filesystem::remove(file, ec);
  renderer->RequestScreenshot(path);
  Frame();
  if (!std::filesystem::exists(file)) {
    error = "no PNG written at " + path;
    return false;
  }
  return true;
}

}  // namespace app
