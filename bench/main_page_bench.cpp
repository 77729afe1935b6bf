// One frame of the main page of the running game: the card list with its page view and both
// card demonstrations playing (the game-1 tile wiggling, the game-2 merge looping). Measured
// alone, with the draw list built, and with the offscreen draw; each reports the heap
// allocations per frame it saw ("allocs/frame").
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "platform/scene/node.h"
#include "running_game.h"
#include "shell/game_list.h"

namespace {

// The running game, once its cards show; an error otherwise.
void MainPageFrames(benchmark::State& state, bench::Work work) {
  bench::RunningGame page;
  if (!page.runtime) return state.SkipWithError(page.error.c_str());
  const trio::GameList* list = trio::GameList::GetInstance();
  if (!list || !list->gamelist || !list->gamelist->activeInHierarchy())
    return state.SkipWithError("the main scene shows no card list");
  uint64_t allocations = 0;
  for (auto _ : state) {
    const uint64_t before = bench::AllocationCount();
    bench::RunFrame(page, work);
    allocations += bench::AllocationCount() - before;
  }
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_MainPageUpdate(benchmark::State& state) { MainPageFrames(state, bench::Work::Update); }
BENCHMARK(BM_MainPageUpdate)->Unit(benchmark::kMicrosecond);

void BM_MainPageUpdateAndDrawList(benchmark::State& state) { MainPageFrames(state, bench::Work::DrawList); }
BENCHMARK(BM_MainPageUpdateAndDrawList)->Unit(benchmark::kMicrosecond);

void BM_MainPageUpdateAndOffscreenDraw(benchmark::State& state) { MainPageFrames(state, bench::Work::Draw); }
BENCHMARK(BM_MainPageUpdateAndOffscreenDraw)->Unit(benchmark::kMillisecond);

}  // namespace
