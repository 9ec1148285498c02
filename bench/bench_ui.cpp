// UI costs on a tree the size of the game's: screens of 24 labelled buttons each on a card.
// The tap hits a button on the lowest screen, so the hit test passes over every screen above it.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiSystem.h"

namespace {

int gClicks = 0;

// `screens` full-window screens; on screen 0 a button sits at the centre, on the others the
// grid of 24 buttons sits to the left so the centre stays clear.
void BuildScreens(int screens) {
  using namespace engine;
  Engine::Reset();
  Engine::Get().scenes().Register(0, "bench", [](Scene&) {});
  Engine::Get().scenes().LoadScene(0);
  Engine::Get().Service<UiSystem>().SetScreenSize({1280, 720});
  GameObject* canvas = CreateCanvas("canvas");
  for (int s = 0; s < screens; ++s) {
    GameObject* screen = CreateRect("screen" + std::to_string(s), &canvas->transform(), RectFill());
    UiImage* card = CreateImage("card", &screen->transform(), RectAt({0, 0.5f}, {40, 0}, {700, 900}));
    card->cornerRadius = 28;
    for (int i = 0; i < 24; ++i) {
      RectDef at = RectAt({0, 1}, {20.0f + 110.0f * (i % 6), -20.0f - 110.0f * (i / 6)}, {100, 100});
      Button* b = CreateButton("level" + std::to_string(i), &card->transform(), at, glm::vec4(1));
      b->Bind("onLevelButtonClick", i + 1, [] { ++gClicks; });
      CreateText("number", &b->transform(), RectFill(), std::to_string(i + 1), 30, glm::vec4(0, 0, 0, 1));
    }
    if (s == 0) {
      Button* target = CreateButton("target", &screen->transform(), RectCentered({200, 100}), glm::vec4(1));
      target->Bind("onTargetButtonClick", [] { ++gClicks; });
    }
  }
  Engine::Get().Service<UiSystem>().Layout();
}

void BM_UiTapThroughScreens(benchmark::State& state) {
  BuildScreens(static_cast<int>(state.range(0)));
  auto& input = engine::Engine::Get().Service<engine::UiInput>();
  gClicks = 0;
  for (auto _ : state) input.Tap({640, 360});
  if (gClicks != static_cast<int>(state.iterations())) state.SkipWithError("the tap missed the target");
  state.counters["controls"] = static_cast<double>(state.range(0) * 25);
  engine::Engine::Reset();
}
BENCHMARK(BM_UiTapThroughScreens)->Arg(1)->Arg(3)->Arg(15)->Unit(benchmark::kMicrosecond);

void BM_UiIsOverUiMiss(benchmark::State& state) {
  BuildScreens(3);
  auto& input = engine::Engine::Get().Service<engine::UiInput>();
  for (auto _ : state) benchmark::DoNotOptimize(input.IsOverUi({1270, 10}));
  engine::Engine::Reset();
}
BENCHMARK(BM_UiIsOverUiMiss)->Unit(benchmark::kMicrosecond);

void BM_UiBuildDrawLists(benchmark::State& state) {
  BuildScreens(3);
  auto& ui = engine::Engine::Get().Service<engine::UiSystem>();
  for (auto _ : state) benchmark::DoNotOptimize(ui.BuildDrawLists());
  engine::Engine::Reset();
}
BENCHMARK(BM_UiBuildDrawLists)->Unit(benchmark::kMicrosecond);

void BM_UiLayout(benchmark::State& state) {
  BuildScreens(3);
  auto& ui = engine::Engine::Get().Service<engine::UiSystem>();
  for (auto _ : state) ui.Layout();
  engine::Engine::Reset();
}
BENCHMARK(BM_UiLayout)->Unit(benchmark::kMicrosecond);

}  // namespace
