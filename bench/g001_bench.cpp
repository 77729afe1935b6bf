// Frames of the number-merge screen inside the running main scene: during a chain with its
// animations running (the update alone, with the draw list, and with the offscreen draw), and
// in steady play between moves with the idle and interstitial timers running. Each reports
// the heap allocations per frame it saw ("allocs/frame").
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "app/game_components.h"
#include "app/world_setup.h"
#include "core/configs.h"
#include "core/game_services.h"
#include "core/stored_keys.h"
#include "games/merge/g001.h"
#include "games/merge/g00101.h"
#include "games/merge/g00105.h"
#include "games/merge/m001.h"
#include "platform/scene/runtime.h"
#include "platform/store/memory_store.h"
#include "platform/templates/template_loader.h"
#include "platform/time/random_seed.h"
#include "shell/game_list.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The main scene brought up with the number-merge screen open in the game container.
struct MergeScreen {
  engine::World world;
  std::unique_ptr<engine::Runtime> runtime;
  trio::G001* screen = nullptr;
  std::string error;

  MergeScreen() {
    engine::RandomSeeds::SetFixedSeed(7);
    trio::InstallCommonServices(world, TRIO_SOURCE_ASSETS, engine::LocalDateTime{2026, 12, 23, 10, 0, 0},
                                true);
    world.store = std::make_unique<engine::MemoryStore>();
    trio::WriteInt(*world.store, trio::StoredKeys::GuideGame0102, 1);
    if (!trio::InstallHeadlessDevices(world, error)) return;
    runtime = std::make_unique<engine::Runtime>(world);
    if (!trio::BringUpGame(*runtime, error)) return;
    for (int i = 0; i < 150; ++i) Frame(true);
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
    for (int i = 0; i < 60; ++i) Frame(true);
  }
  ~MergeScreen() {
    runtime.reset();
    engine::Templates::ClearCache();
    trio::ResetGameServices();
    trio::Configs::Clear();
    engine::RandomSeeds::SetFixedSeed(std::nullopt);
  }

  void Frame(bool draw) {
    runtime->Frame(kFrame);
    if (draw) runtime->Draw(*world.renderer);
  }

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

enum class Work { Update, DrawList, Draw };

void RunFrame(MergeScreen& game, Work work) {
  game.runtime->Frame(kFrame);
  if (work == Work::DrawList) benchmark::DoNotOptimize(game.runtime->BuildDrawList(640, 1136));
  if (work == Work::Draw) game.runtime->Draw(*game.world.renderer);
}

void ChainFrames(benchmark::State& state, Work work) {
  MergeScreen game;
  if (!game.screen) return state.SkipWithError(game.error.c_str());
  game.StartChain();
  uint64_t allocations = 0;
  for (auto _ : state) {
    const uint64_t before = bench::AllocationCount();
    RunFrame(game, work);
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
    RunFrame(game, work);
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
