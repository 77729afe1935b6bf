// One frame of the running game once the main scene is up: the update alone, and the update
// with the draw list built, and with the offscreen draw.
#include <benchmark/benchmark.h>

#include "running_game.h"

namespace {

void MainSceneFrames(benchmark::State& state, bench::Work work) {
  bench::RunningGame game;
  if (!game.runtime) return state.SkipWithError(game.error.c_str());
  for (auto _ : state) bench::RunFrame(game, work);
}

void BM_MainSceneFrameUpdate(benchmark::State& state) { MainSceneFrames(state, bench::Work::Update); }
BENCHMARK(BM_MainSceneFrameUpdate)->Unit(benchmark::kMicrosecond);

void BM_MainSceneFrameUpdateAndDrawList(benchmark::State& state) {
  MainSceneFrames(state, bench::Work::DrawList);
}
BENCHMARK(BM_MainSceneFrameUpdateAndDrawList)->Unit(benchmark::kMicrosecond);

void BM_MainSceneFrameUpdateAndOffscreenDraw(benchmark::State& state) {
  MainSceneFrames(state, bench::Work::Draw);
}
BENCHMARK(BM_MainSceneFrameUpdateAndOffscreenDraw)->Unit(benchmark::kMillisecond);

}  // namespace
