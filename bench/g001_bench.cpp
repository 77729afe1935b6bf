// Frames of the number-merge screen inside the running main scene: during a chain with its
// animations running (the update alone, with the draw list, and with the offscreen draw), and
// in steady play between moves with the idle and interstitial timers running. Each reports
// the heap allocations per frame it saw ("allocs/frame").
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "core/stored_keys.h"
#include "games/merge/g001.h"
#include "games/merge/g00101.h"
#include "games/merge/g00105.h"
#include "games/merge/m001.h"
#include "running_game.h"
#include "shell/game_list.h"

namespace {

using bench::RunFrame;
using bench::Work;

// The main scene brought up with the number-merge screen open in the game container, its
// lesson marked as done.
struct MergeScreen {
  bench::PinnedSeed seed{7};
  bench::RunningGame game{
      [](engine::KeyValueStore& store) { trio::WriteInt(store, trio::StoredKeys::GuideGame0102, 1); }};
  trio::G001* screen = nullptr;
  std::string error = game.error;

  MergeScreen() {
    if (!game.runtime) return;
    // Opened as a tapped card opens it: the card list hidden, the game container shown.
    if (trio::GameList* list = trio::GameList::GetInstance(); list && list->gamelist && list->content) {
      list->gamelist->SetActive(false);
      list->content->SetActive(true);
      list->LoadGame(1, 0, false);
      std::vector<trio::G001*> screens;
      list->content->GetComponentsInChildren(screens);
      if (!screens.empty()) screen = screens.front();
    }
    if (!screen) {
      error = "the game list made no number-merge screen";
      return;
    }
    for (int i = 0; i < 60; ++i) game.Frame(true);
  }

  void Frame(bool draw) { game.Frame(draw); }

  // The tutorial board with a fresh queue and random sequence, and the 1 dropped on its
  // middle: a six-cell merge, the fall and whatever chain follows.
  void StartChain() {
    trio::M001& model = screen->model();
    for (int i = 0; i < trio::M001::kCellCount; ++i)
      model.setNumber(i, trio::M001::kTutorialBoard[static_cast<size_t>(i)]);
    model.bloodList = {1, 1, 1, 1, 1};
    model.SetHeartIndex(-1);
    model.rd.seed(5);
    screen->RefreshMap();
    screen->OnClickBlock(screen->blocks[12]);
    for (int i = 0; i < 15; ++i) Frame(false);  // into the merge animation
  }

  // Between moves: one number left, so the idle offer's clock counts.
  void SteadyPlay() {
    trio::M001& model = screen->model();
    model.bloodList = {1, 0, 0, 0, 0};
    screen->RefreshMap();
    for (int i = 0; i < 60; ++i) Frame(false);
  }
};

void ChainFrames(benchmark::State& state, Work work) {
  MergeScreen game;
  if (!game.screen) return state.SkipWithError(game.error.c_str());
  game.StartChain();
  uint64_t allocations = 0;
  for (auto _ : state) {
    const uint64_t before = bench::AllocationCount();
    RunFrame(game.game, work);
    allocations += bench::AllocationCount() - before;
    if (!game.screen->IsBusy()) {
      state.PauseTiming();
      game.StartChain();
      state.ResumeTiming();
    }
  }
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void SteadyFrames(benchmark::State& state, Work work) {
  MergeScreen game;
  if (!game.screen) return state.SkipWithError(game.error.c_str());
  game.SteadyPlay();
  uint64_t allocations = 0;
  for (auto _ : state) {
    // The clock runs but never reaches the offer, which would open a dialog.
    if (game.screen->m_tips_time > trio::G001::kTipsSeconds - 1) game.screen->m_tips_time = 0;
    const uint64_t before = bench::AllocationCount();
    RunFrame(game.game, work);
    allocations += bench::AllocationCount() - before;
  }
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_G001ChainFrameUpdate(benchmark::State& state) { ChainFrames(state, Work::Update); }
BENCHMARK(BM_G001ChainFrameUpdate)->Unit(benchmark::kMicrosecond);

void BM_G001ChainFrameUpdateAndDrawList(benchmark::State& state) { ChainFrames(state, Work::DrawList); }
BENCHMARK(BM_G001ChainFrameUpdateAndDrawList)->Unit(benchmark::kMicrosecond);

void BM_G001ChainFrameUpdateAndOffscreenDraw(benchmark::State& state) { ChainFrames(state, Work::Draw); }
BENCHMARK(BM_G001ChainFrameUpdateAndOffscreenDraw)->Unit(benchmark::kMillisecond);

void BM_G001SteadyFrameUpdate(benchmark::State& state) { SteadyFrames(state, Work::Update); }
BENCHMARK(BM_G001SteadyFrameUpdate)->Unit(benchmark::kMicrosecond);

void BM_G001SteadyFrameUpdateAndDrawList(benchmark::State& state) { SteadyFrames(state, Work::DrawList); }
BENCHMARK(BM_G001SteadyFrameUpdateAndDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
