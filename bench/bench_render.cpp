// Frame rate of the renderer at 1280x720 on this machine's GL (Mesa's llvmpipe software
// renderer in CI), reported as a ratio to an empty frame (clear and present) measured in the
// same run: the showcase scene as the content test draws it, the same scene inside a course of a
// few hundred more objects, and both with the 3D view drawn at three quarters of the window's
// pixels (RenderSettings::renderScale); and the showcase hidden under an opaque full-window
// panel (a splash or a loading screen over a 3D scene), which skips the 3D view. Needs a display (xvfb-run -a -s
// "-screen 0 1280x720x24").
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "engine/backend/gl/GlRenderer.h"
#include "engine/backend/sdl/Window.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "showcase/RenderShowcase.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"

namespace {

using namespace engine;
using showcase::RenderShowcase;

Window* SharedWindow() {
  static std::unique_ptr<Window> window;
  static bool tried = false;
  if (!tried && std::getenv("DISPLAY")) {
    tried = true;
    WindowDef def;
    def.title = "render bench";
    def.vsync = false;
    def.frameLimit = 0;
    window = Window::Create(def);
  }
  return window.get();
}

Renderer& StartEngine(Window& w) {
  Engine& e = Engine::Reset();
  return e.InstallService<Renderer>(std::make_unique<gl::GlRenderer>(w));
}

// Frames per second of `frames` frames of whatever the engine holds.
double MeasureFps(int frames) {
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) Engine::Get().Frame(1 / 60.0f);
  double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  return frames / s;
}

double EmptyFps(Window& w) {
  static double fps = 0.0;
  if (fps == 0.0) {
    StartEngine(w);  // no scene, no camera: the renderer clears and presents
    MeasureFps(20);
    fps = MeasureFps(120);
  }
  return fps;
}

// Kerbs, bollards and cones around the lot: the props of a course, sharing a few meshes.
void AddCourse(int count) {
  auto kerb = std::make_shared<Mesh>(Primitives::RoundedBox({2.0f, 0.25f, 0.5f}, 0.06f, 2));
  auto bollard = std::make_shared<Mesh>(Primitives::Cylinder(0.15f, 1.0f, 14));
  auto cone = std::make_shared<Mesh>(Primitives::Cone(0.22f, 0.7f, 18));
  MaterialPtr mats[] = {Material::Lit({0.8f, 0.8f, 0.78f, 1}), Material::Lit({0.95f, 0.8f, 0.1f, 1}),
                        Material::Lit({1.0f, 0.45f, 0.08f, 1}), Material::Lit({0.2f, 0.4f, 0.9f, 1})};
  MeshPtr meshes[] = {kerb, bollard, cone};
  for (int i = 0; i < count; ++i) {
    GameObject* go = GameObject::Create("Prop");
    float a = i * 0.37f, r = 10.0f + (i % 7) * 3.0f;
    go->transform().SetPosition({r * std::sin(a), 0.3f, -4.0f + r * std::cos(a) * 0.6f});
    go->transform().SetEulerAngles({0, a * 57.0f, 0});
    go->AddComponent<MeshRenderer>(meshes[i % 3], mats[i % 4]);
  }
}

void BM_RendererEmptyFrame(benchmark::State& state) {
  Window* w = SharedWindow();
  if (!w) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  StartEngine(*w);
  for (auto _ : state) Engine::Get().Frame(1 / 60.0f);
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  Engine::Reset();
}
BENCHMARK(BM_RendererEmptyFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

// Frames of the showcase scene that `build` makes, with the frame rate of an empty window beside
// them; the renderer's stats of the last frame are left for the caller's counters.
Renderer* TimeShowcase(benchmark::State& state, std::function<void()> build) {
  Window* w = SharedWindow();
  if (!w) {
    state.SkipWithError("no display: run under xvfb-run");
    return nullptr;
  }
  double empty = EmptyFps(*w);
  Renderer& renderer = StartEngine(*w);
  Engine::Get().scenes().Register(0, "Showcase", [build](Scene&) { build(); });
  Engine::Get().scenes().LoadScene(0);
  MeasureFps(30);  // smoke fills up, caches warm
  for (auto _ : state) Engine::Get().Frame(1 / 60.0f);
  double fps = MeasureFps(60);
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["empty_fps"] = empty;
  state.counters["ratio_to_empty"] = fps / empty;
  return &renderer;
}

void BM_RendererShowcase(benchmark::State& state) {
  int extra = int(state.range(0));
  float scale = float(state.range(1)) / 100.0f;
  Renderer* renderer = TimeShowcase(state, [extra, scale] {
    RenderShowcase::Build();
    AddCourse(extra);
    RenderSettings::Get().renderScale = scale;
  });
  if (!renderer) return;
  state.counters["draw_calls"] = renderer->stats().drawCalls;
  state.counters["instances"] = renderer->stats().instances;
  Engine::Reset();
}
BENCHMARK(BM_RendererShowcase)
    ->ArgNames({"props", "scale%"})
    ->Args({0, 100})
    ->Args({300, 100})
    ->Args({0, 75})
    ->Args({300, 75})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

void BM_RendererShowcaseCovered(benchmark::State& state) {
  Renderer* renderer = TimeShowcase(state, [] {
    RenderShowcase::Build();
    GameObject* canvas = CreateCanvas("cover", nullptr, /*sortingOrder=*/100);
    CreateImage("panel", &canvas->transform(), RectFill(), glm::vec4(0.1f, 0.2f, 0.4f, 1.0f));
  });
  if (!renderer) return;
  state.counters["window_covered"] = renderer->stats().windowCovered ? 1 : 0;
  Engine::Reset();
}
BENCHMARK(BM_RendererShowcaseCovered)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace
