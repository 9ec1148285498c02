#pragma once
// GameApp: one run of the game. Start() brings it up in this order: the settings store for the
// data folder, the backends (a window with its renderer, the event pump, the sound device and
// the desktop share sheet; or, headless, the null ones), the random seed, the game's content,
// and scene 0. Frame() then runs one frame; Run() runs frames until the game quits.
//
// - Frame durations: the fixed one (--fixed-dt, or 1/60 headless), or in a window the real
//   time since the last frame, at most kMaxRealFrame so a stall does not become one huge step.
//   The window's present holds the pace at 60 frames a second.
// - The destructor ends the engine (every scene and service) before the window goes.
#include <cstdio>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/HeapTrim.h"
#include "app/Options.h"

namespace engine {
class SettingsStore;
class Window;
}  // namespace engine

namespace app {

class GameApp {
 public:
  static constexpr double kMaxRealFrame = 0.1;
  using ContentRegistrar = std::function<void()>;

  // Start-up problems are reported on the log (engine/core/Log.h, channel app), one line each.
  explicit GameApp(Options options);
  ~GameApp();
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  // Nothing on success; otherwise the exit status, after one line on the log saying why.
  // `startReadingContent`, when given, runs first: it may begin reading the content's files on
  // a worker thread, so the reading overlaps the window's opening; `registerContent` takes
  // what it read.
  std::optional<int> Start(const ContentRegistrar& registerContent, const ContentRegistrar& startReadingContent = {});

  // Runs one frame and returns its duration in seconds (unscaled).
  double Frame();
  // A script's frames on the web: after each one, control goes back to the browser so that it
  // shows the frame and handles its events, and the script goes on from there.
  void HandBackEachFrame(bool on) { handBackEachFrame_ = on; }
  // Frames until the game quits. Returns the exit status.
  int Run();

  bool quitRequested() const;
  bool headless() const { return options_.headless; }
  const Options& options() const { return options_; }
  std::uint32_t seed() const { return seed_; }
  // The window of a windowed run (nullptr headless); benchmarks lift its frame cap.
  engine::Window* window() const { return window_.get(); }

  // Saves the next finished frame as a PNG at path (creating its folder) by running one
  // frame. False, with the reason, when there is no window or the file cannot be written.
  bool Screenshot(const std::string& path, std::string& error);

 private:
  // Opens the window, and the settings store with `openStore` meanwhile: the window's size
  // is a stored choice. The store is installed whether or not a window opens.
  bool OpenWindow(const std::function<std::unique_ptr<engine::SettingsStore>()>& openStore);
  void InstallHeadlessBackends();
  void ConnectPointerToUi();
  void LogFrame(double ms, bool loading);

  Options options_;
  std::unique_ptr<engine::Window> window_;
  std::uint32_t seed_ = 0;
  double fixedDt_ = 0.0;
  bool handBackEachFrame_ = false;
  double lastFrameAt_ = -1.0;
  // --frame-log: a soak reads every frame's time from it, loads marked.
  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::unique_ptr<std::FILE, FileCloser> frameLog_;
  HeapTrim heapTrim_;
};

}  // namespace app
