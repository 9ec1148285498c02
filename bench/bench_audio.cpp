// Rendering the synthesised sounds: each music loop from its score, and the short effects.
// These run once per process (in the background in a windowed run), so the figure to watch
// is the time to the first note of the main theme.
#include <benchmark/benchmark.h>

#include "engine/audio/Sequencer.h"
#include "engine/audio/SongPresets.h"
#include "engine/audio/SoundEffects.h"

namespace {

using engine::Song;
using engine::SongPresets;

void BM_RenderSong(benchmark::State& state, Song (*score)()) {
  const Song song = score();
  for (auto _ : state) benchmark::DoNotOptimize(engine::Sequencer::Render(song).samples().data());
  state.counters["audio_s"] = engine::SongSeconds(song);
}
BENCHMARK_CAPTURE(BM_RenderSong, BrightUpbeat, &SongPresets::BrightUpbeat)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderSong, RelaxedGroove, &SongPresets::RelaxedGroove)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderSong, SunnyLight, &SongPresets::SunnyLight)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderSong, NightCity, &SongPresets::NightCity)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderSong, NightPort, &SongPresets::NightPort)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderSong, EveningDowntown, &SongPresets::EveningDowntown)->Unit(benchmark::kMillisecond);

void BM_RenderEffects(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::SoundEffects::Click().samples().data());
    benchmark::DoNotOptimize(engine::SoundEffects::Spray().samples().data());
    benchmark::DoNotOptimize(engine::SoundEffects::EngineStart().samples().data());
    benchmark::DoNotOptimize(engine::SoundEffects::EngineIdle().samples().data());
  }
}
BENCHMARK(BM_RenderEffects)->Unit(benchmark::kMillisecond);

}  // namespace
