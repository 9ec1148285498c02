// The real game in a running level, reached the way a player reaches it: start-up, the main
// menu's Beginner button, level 1. The car then drives the course's reference route on the
// autopilot, so physics, contacts, the driving camera and the HUD all work as in play.
//   BM_LevelFrameHeadless - one frame without a window: physics, behaviours, tweens, UI, no drawing
//   BM_LevelFrameRendered - one frame in a 1280x720 window, vsync and frame cap off (needs a display),
//                           with the draw calls and triangles of the last one
//   BM_LevelFrameRendered1080 - the same in a 1920x1080 window
//   BM_LevelLoad          - the level button's release to the gameplay screen, in a window
//   BM_LevelLoadSecond    - the same once more after going home from the level (first_ms: the first)
//   BM_ParkingSensorsSense - the parking sensors' work of a frame with both bumpers sensing (two
//                            swept boxes), the car on level 30's spot with the wall behind it
// Counter `of_budget`: the frame as a share of a 60 Hz frame (16.7 ms): the main thread's CPU time
// headless, the wall-clock time rendered (the renderer's threads finish the frame) and for the
// load; `process_cpu_ms`: CPU time of all threads a frame; `frames`: frames the load took and
// `main_cpu_ms` the main thread's CPU time over them, `longest_frame_ms` the longest of them.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include <glm/geometric.hpp>

#include "app/GameApp.h"
#include "app/ScreenRoots.h"
#include "app/ScriptCommand.h"
#include "app/ScriptRunner.h"
#include "content/GameContent.h"
#include "content/levels/RouteToDriveAutopilot.h"
#include "engine/backend/sdl/Window.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/System.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/store/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiQueries.h"
#include "game/levels/ParkingSensors.h"
#include "game/levels/SelectedVehicle.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr double kFrameBudget = 1.0 / 60.0;

double CpuSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Marks where a frame's work stands: its BeginFrame comes after the pending scene load and the
// start pass, its Render after the behaviours' updates, just before the renderer draws.
class FrameMarks : public engine::System {
 public:
  engine::Phase phase() const override { return engine::Phase::Notices; }
  void BeginFrame() override { begun = Clock::now(); }
  void Render() override { drawing = Clock::now(); }
  Clock::time_point begun, drawing;
};

// One run of the game on a fresh data folder, driven through the automation commands.
class GameSession {
 public:
  explicit GameSession(bool window, glm::ivec2 size = {1280, 720}) {
    std::string pattern = (fs::temp_directory_path() / "parking-bench-level-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
    app::Options options;
    options.headless = !window;
    options.dataDir = dir_.string();
    options.seed = 1;
    options.width = size.x;
    options.height = size.y;
    options.sizeGiven = true;
    app_ = std::make_unique<app::GameApp>(options);
    std::optional<int> failed;
    {
      // Start-up says why it failed on the log; keep that for the error.
      engine::log::ScopedSink keep([this](const std::string& line) { log_ << line << '\n'; });
      failed = app_->Start(content::RegisterGameContent);
    }
    if (failed) {
      error_ = "the game did not start: " + log_.str();
      return;
    }
    if (engine::Window* w = app_->window()) {
      w->SetVsync(false);
      w->SetFrameLimit(0);
    }
    runner_ = std::make_unique<app::ScriptRunner>(*app_, out_, out_);
  }
  ~GameSession() {
    runner_.reset();
    app_.reset();
    engine::SetSettings(nullptr);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  const std::string& error() const { return error_; }
  double lastLoadCpu() const { return lastLoadCpu_; }
  // The longest frame of the last load, its first (the release's) to the one that showed the
  // gameplay screen, in seconds.
  double lastLoadLongestFrame() const { return longestFrame_; }
  // The frame of the load that showed the gameplay screen, in seconds: building and starting
  // the scene, the behaviours' frame, drawing and presenting.
  struct LoadPhases {
    double scene = 0.0, update = 0.0, draw = 0.0;
    double firstFrame = 0.0;  // the release's own frame, which shows the loading screen
  };
  const LoadPhases& lastLoadPhases() const { return phases_; }
  app::GameApp& app() { return *app_; }

  // Runs one automation command; false (with error() saying why) when it fails.
  bool Run(const std::string& line) {
    if (!error_.empty()) return false;
    app::ParsedLine parsed = app::ParseScriptLine(line, 1);
    const auto* command = std::get_if<app::ScriptCommand>(&parsed);
    if (!command) {
      error_ = "bad command: " + line;
      return false;
    }
    const auto outcome = runner_->Execute(*command);
    if (outcome.kind == app::ScriptRunner::Outcome::Kind::Failed) {
      error_ = line + ": " + outcome.expected + " / " + outcome.found;
      return false;
    }
    return true;
  }

  // From start-up to the Beginner list, ready for its first level button.
  bool OpenBeginnerList() {
    return Run("wait 3.5") && Run("press MainScreen onlevelCategoryButtonClick 1") && Run("wait 1");
  }

  bool GamePlayShowing() const {
    for (const auto& name : app::ShowingScreens())
      if (name == "GamePlayScreen") return true;
    return false;
  }

  // Presses level 1's button; returns the frames from its release to the gameplay screen
  // (0 when it never shows) and the time they took; lastLoadCpu() is the main thread's share.
  int PressLevelOne(double& seconds) {
    std::string why;
    engine::GameObject* root = app::FindScreenRoot("BeginnerLevelsScreen", why);
    engine::Button* button = root ? engine::FindButton(root, "onLevelButtonClick", 1) : nullptr;
    if (!button) {
      error_ = "no level 1 button: " + why;
      return 0;
    }
    const glm::vec2 centre = engine::WindowCenter(*engine::RectOf(button->gameObject()));
    auto& input = engine::Input::Service();
    input.MouseMove(centre);
    input.MouseButton(0, true, centre);
    app_->Frame();
    const auto start = Clock::now();
    const double cpu0 = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    input.MouseButton(0, false, centre);
    auto& marks = engine::Engine::Get().Service<FrameMarks>();
    longestFrame_ = 0.0;
    for (int frames = 1; frames <= 600; ++frames) {
      const auto frameStart = Clock::now();
      app_->Frame();
      const double frameSeconds = std::chrono::duration<double>(Clock::now() - frameStart).count();
      longestFrame_ = std::max(longestFrame_, frameSeconds);
      if (frames == 1) phases_.firstFrame = frameSeconds;
      if (GamePlayShowing()) {
        const auto end = Clock::now();
        auto span = [](Clock::time_point a, Clock::time_point b) {
          return std::chrono::duration<double>(b - a).count();
        };
        phases_ = {span(frameStart, marks.begun), span(marks.begun, marks.drawing), span(marks.drawing, end),
                   frames == 1 ? 0.0 : phases_.firstFrame};
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
        lastLoadCpu_ = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - cpu0;
        return frames;
      }
    }
    error_ = "the gameplay screen did not show within 600 frames";
    return 0;
  }

  // Into level N of the Intermediate list (unlocked for it), the engine running.
  bool StartIntermediateLevel(int index) {
    return Run("wait 3.5") && Run("set-pref INTERMEDIATE_LEVELS_UNLOCKED 24") &&
           Run("press MainScreen onlevelCategoryButtonClick 2") && Run("wait 1") &&
           Run("press IntermediateLevelsScreen onLevelButtonClick " + std::to_string(index)) && Run("wait 1.5") &&
           Run("press GamePlayScreen OnEngineButtonClick") && Run("wait 1.5");
  }

  // Into level 1 with the car on the autopilot along the course's route, caches warm.
  bool DriveLevelOne() {
    double seconds = 0.0;
    if (!OpenBeginnerList() || PressLevelOne(seconds) == 0) return false;
    if (!content::RouteToDriveAutopilot::EngageOnSelectedVehicle(error_)) return false;
    return Run("frames 30");
  }

 private:
  fs::path dir_;
  std::ostringstream log_, out_;
  std::string error_;
  double lastLoadCpu_ = 0.0;
  double longestFrame_ = 0.0;
  LoadPhases phases_;
  std::unique_ptr<app::GameApp> app_;
  std::unique_ptr<app::ScriptRunner> runner_;
};

// True, with the benchmark marked skipped, when there is no display for a window.
bool SkippedWithoutDisplay(benchmark::State& state) {
  const char* d = std::getenv("DISPLAY");
  if (d && *d) return false;
  state.SkipWithError("no display: run under xvfb-run");
  return true;
}

// The timed frames, on their own so a profiler can collect just them:
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*TimedFrames*' ...
[[gnu::noinline]] void TimedFrames(benchmark::State& state, app::GameApp& game) {
  engine::Renderer* renderer = engine::Renderer::Find();
  int shadowRedraws = 0;
  for (auto _ : state) {
    game.Frame();
    if (renderer) shadowRedraws += renderer->stats().staticShadowDraws;
  }
  // How often the still casters' shadow map was drawn anew: a share of the frames.
  if (renderer) state.counters["shadow_redraws"] = double(shadowRedraws) / double(state.iterations());
}

void RunLevelFrames(benchmark::State& state, bool window, glm::ivec2 size = {1280, 720}) {
  if (window && SkippedWithoutDisplay(state)) return;
  GameSession game(window, size);
  if (!game.DriveLevelOne()) {
    state.SkipWithError(game.error().c_str());
    return;
  }
  engine::GameObject* car = game::SelectedVehicle::Object();
  const glm::vec3 from = car->transform().position();
  const double thread0 = CpuSeconds(CLOCK_THREAD_CPUTIME_ID), process0 = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
  const auto start = Clock::now();
  TimedFrames(state, game.app());
  const double n = double(state.iterations());
  const double wall = std::chrono::duration<double>(Clock::now() - start).count() / n;
  const double thread = (CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - thread0) / n;
  const double process = (CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - process0) / n;
  // Headless, the frame is the main thread's work: its CPU time does not wait for a busy
  // machine. Rendered, the software renderer's threads finish the frame: the clock on the wall.
  state.counters["of_budget"] = (window ? wall : thread) / kFrameBudget;
  state.counters["process_cpu_ms"] = process * 1000.0;
  state.counters["metres"] = glm::distance(from, car->transform().position());
  state.counters["left_gameplay"] = game.GamePlayShowing() ? 0 : 1;
  if (window) {
    // What the last frame drew: the renderer's draw calls and triangles, shadows and UI included.
    const engine::RenderStats& stats = engine::Engine::Get().FindService<engine::Renderer>()->stats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["triangles"] = stats.triangles;
  }
}

void BM_LevelFrameHeadless(benchmark::State& state) { RunLevelFrames(state, false); }
// Ten seconds of driving a repetition.
BENCHMARK(BM_LevelFrameHeadless)->Iterations(600)->Repetitions(3)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_LevelFrameRendered(benchmark::State& state) { RunLevelFrames(state, true); }
BENCHMARK(BM_LevelFrameRendered)->Iterations(240)->Repetitions(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same in a 1920x1080 window (the display must be at least that large).
void BM_LevelFrameRendered1080(benchmark::State& state) { RunLevelFrames(state, true, {1920, 1080}); }
BENCHMARK(BM_LevelFrameRendered1080)->Iterations(240)->Repetitions(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// Presses level 1's button once an iteration and reports the frames the load took, its share of
// a frame, the main thread's CPU time and where the last load went.
void TimeLevelOnePresses(benchmark::State& state, GameSession& game) {
  int frames = 0;
  double seconds = 0.0;
  for (auto _ : state) {
    frames = game.PressLevelOne(seconds);
    if (frames == 0) break;
    state.SetIterationTime(seconds);
  }
  if (frames == 0) {
    state.SkipWithError(game.error().c_str());
    return;
  }
  state.counters["frames"] = frames;
  state.counters["of_budget"] = seconds / kFrameBudget;
  state.counters["main_cpu_ms"] = game.lastLoadCpu() * 1000.0;
  state.counters["longest_frame_ms"] = game.lastLoadLongestFrame() * 1000.0;
  // Where the load went: its first frame, and the parts of its last.
  state.counters["scene_ms"] = game.lastLoadPhases().scene * 1000.0;
  state.counters["update_ms"] = game.lastLoadPhases().update * 1000.0;
  state.counters["draw_ms"] = game.lastLoadPhases().draw * 1000.0;
  state.counters["first_frame_ms"] = game.lastLoadPhases().firstFrame * 1000.0;
}

void BM_LevelLoad(benchmark::State& state) {
  if (SkippedWithoutDisplay(state)) return;
  GameSession game(true);
  if (!game.OpenBeginnerList()) {
    state.SkipWithError(game.error().c_str());
    return;
  }
  TimeLevelOnePresses(state, game);
}
BENCHMARK(BM_LevelLoad)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond)->UseManualTime();

// The same press a second time in one run, after going home from the first level: what is
// left of the load once the renderer's shaders and uploads from the first are in place.
void BM_LevelLoadSecond(benchmark::State& state) {
  if (SkippedWithoutDisplay(state)) return;
  GameSession game(true);
  double first = 0.0;
  if (!game.OpenBeginnerList() || game.PressLevelOne(first) == 0 || !game.Run("wait 2") ||
      !game.Run("press GamePlayScreen OnPauseButtonClick") || !game.Run("press GamePausedScreen onHomeButtonClick") ||
      !game.Run("wait 3") || !game.OpenBeginnerList()) {
    state.SkipWithError(game.error().c_str());
    return;
  }
  state.counters["first_ms"] = first * 1000.0;
  TimeLevelOnePresses(state, game);
}
BENCHMARK(BM_LevelLoadSecond)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond)->UseManualTime();

// A night course lined with parked cars (Intermediate level N), standing at the start, seen
// from the chase camera (view 0) or from above (4): the frame's time and what it drew (the
// renderer's draw calls, instances and triangles of the last frame, shadows and UI included).
void BM_ParkedCarsFrameRendered(benchmark::State& state) {
  if (SkippedWithoutDisplay(state)) return;
  GameSession game(true);
  const bool above = state.range(1) == 4;
  // Seconds and frames both: a window's slow frames are clamped, so its game time can lag.
  const std::string level = std::to_string(state.range(0));
  if (!game.Run("wait 3.5") || !game.Run("set-pref INTERMEDIATE_LEVELS_UNLOCKED 24") ||
      !game.Run("press MainScreen onlevelCategoryButtonClick 2") || !game.Run("wait 1") || !game.Run("frames 90") ||
      !game.Run("press IntermediateLevelsScreen onLevelButtonClick " + level) || !game.Run("wait 1.5") ||
      !game.Run("frames 60") || !game.Run("press GamePlayScreen OnEngineButtonClick") || !game.Run("wait 1.5") ||
      (above && !(game.Run("press DrivingControls ChangeCamera") && game.Run("press DrivingControls ChangeCamera") &&
                  game.Run("press DrivingControls ChangeCamera"))) ||
      !game.Run("frames 30")) {
    state.SkipWithError(game.error().c_str());
    return;
  }
  const auto start = Clock::now();
  TimedFrames(state, game.app());
  const double wall = std::chrono::duration<double>(Clock::now() - start).count() / double(state.iterations());
  const engine::RenderStats& stats = engine::Engine::Get().FindService<engine::Renderer>()->stats();
  state.counters["of_budget"] = wall / kFrameBudget;
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["instances"] = stats.instances;
  state.counters["triangles"] = stats.triangles;
}
BENCHMARK(BM_ParkedCarsFrameRendered)
    ->ArgNames({"level", "view"})
    ->Args({6, 0})
    ->Args({6, 4})
    ->Args({21, 0})
    ->Args({21, 4})
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Counter `found_m`: the gap the sensors measured (the wall about a metre behind).
void BM_ParkingSensorsSense(benchmark::State& state) {
  GameSession game(false);
  if (!game.StartIntermediateLevel(6) || !game.Run("place-vehicle cube") || !game.Run("frames 2")) {
    state.SkipWithError(game.error().c_str());
    return;
  }
  engine::GameObject* car = game::SelectedVehicle::Object();
  const auto footprint = game::ParkingSensors::FootprintOf(*car);
  std::optional<float> found;
  for (auto _ : state) {
    found = game::ParkingSensors::Sense(*car, *footprint, game::ParkingSensors::Bumpers::Both);
    benchmark::DoNotOptimize(found);
  }
  state.counters["found_m"] = found ? *found : -1.0f;
}
BENCHMARK(BM_ParkingSensorsSense)->Unit(benchmark::kMicrosecond);

}  // namespace
