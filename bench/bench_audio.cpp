// Rendering the synthesised sounds: each music loop from its score, and the short effects.
// These run once per process (in the background in a windowed run), so the figure to watch
// is the time to the first note of the main theme.
#include <benchmark/benchmark.h>

#include "content/audio/Music.h"
#include "engine/audio/Sequencer.h"
#include "engine/audio/SoundEffects.h"

namespace {

using engine::Song;

void BM_RenderSong(benchmark::State& state, const char* name) {
  const Song song = content::LoadSong(name);
  for (auto _ : state) benchmark::DoNotOptimize(engine::Sequencer::Render(song).samples().data());
  state.counters["audio_s"] = engine::SongSeconds(song);
}
BENCHMARK_CAPTURE(BM_RenderSong, BrightUpbeat, content::kMusicBrightUpbeat)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderSong, RelaxedGroove, content::kMusicRelaxedGroove)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderSong, SunnyLight, content::kMusicSunnyLight)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderSong, NightCity, content::kMusicNightCity)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderSong, NightPort, content::kMusicNightPort)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderSong, EveningDowntown, content::kMusicEveningDowntown)->Unit(benchmark::kMillisecond);

// Reading every song file: done once at start-up, before the first frame.
void BM_ReadSongs(benchmark::State& state) {
  for (auto _ : state) {
    for (const char* name : content::kMusicTracks) benchmark::DoNotOptimize(content::LoadSong(name).bars);
  }
}
BENCHMARK(BM_ReadSongs)->Unit(benchmark::kMicrosecond);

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
