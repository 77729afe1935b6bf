// One placement of the number-merge game resolved through its whole chain, driven as the play
// screen drives it: merge, fall, next chain step, and the heart when one is pending.
#include <benchmark/benchmark.h>

#include "fresh_store.h"

#include <memory>
#include <string>

#include "core/configs.h"
#include "app/game_services.h"
#include "core/gm.h"
#include "core/stored_keys.h"
#include "games/merge/m001.h"
#include "platform/store/memory_store.h"
#include "platform/store/sqlite_store.h"
#include "platform/time/random_seed.h"
#include "platform/time/set_clock.h"
#include "platform/world.h"
#include "services/achive_data.h"
#include "services/task_data.h"

namespace {

struct MergeGame {
  engine::World world;
  std::unique_ptr<trio::M001> model;
  bool merged = false;
  long steps = 0;

  explicit MergeGame(std::unique_ptr<engine::KeyValueStore> store) {
    world.store = std::move(store);
    world.clock = std::make_unique<engine::SetClock>(engine::LocalDateTime{2026, 12, 23, 10, 0, 0});
    world.resources = std::make_unique<engine::Resources>(TRIO_SOURCE_ASSETS);
    trio::ResetGameServices();
    trio::Configs::LoadConfig();
    trio::GM::GetInstance().Init();
    trio::AchiveData::GetInstance().Initialize();
    trio::TaskData::GetInstance().Initialize();
    engine::RandomSeeds::SetFixedSeed(11);
    model = std::make_unique<trio::M001>();
    model->Start();  // the tutorial board: the guide has not been done in a fresh store
    model->DoDeleteHandle.Add([this](const std::vector<int>&, int) {
      merged = true;
      ++steps;
    });
  }
  ~MergeGame() {
    model.reset();
    engine::RandomSeeds::SetFixedSeed(std::nullopt);
    trio::ResetGameServices();
  }

  // The tutorial board, a fresh queue and the same random sequence for every placement.
  void Reset() {
    for (int i = 0; i < trio::M001::kCellCount; ++i)
      model->setNumber(i, trio::M001::kTutorialBoard[static_cast<size_t>(i)]);
    model->bloodList = {1, 1, 1, 1, 1};
    model->SetHeartIndex(-1);
    model->rd.seed(5);
  }

  // The placement on cell 12 (a six-cell group) and every step after it. With `framed`, each
  // step's writes are committed together, as the game does at the end of the frame that runs
  // the step (the screen animates between steps, so no two share a frame).
  void Place(bool framed) {
    Step(framed, [&] {
      model->AddNumber(12, model->GetBlood());
      merged = false;
      model->Delete(12);
    });
    while (merged) {
      Step(framed, [&] { model->Down(); });
      merged = false;
      model->SetIsPlaying(false);
      Step(framed, [&] {
        model->AutoDelete();
        if (!merged && model->HeartIndex() != -1) {
          model->SetHeartIndex(-1);
          model->AutoDelete();
        }
      });
    }
  }

  template <class F>
  void Step(bool framed, F&& step) {
    engine::FrameWrites frame(framed ? world.store.get() : nullptr);
    step();
  }
};

void Run(benchmark::State& state, MergeGame& game, bool framed = false) {
  for (auto _ : state) {
    state.PauseTiming();
    game.Reset();
    state.ResumeTiming();
    game.Place(framed);
  }
  state.counters["merges"] =
      benchmark::Counter(static_cast<double>(game.steps), benchmark::Counter::kAvgIterations);
}

void BM_MergePlacementChain(benchmark::State& state) {
  MergeGame game(std::make_unique<engine::MemoryStore>());
  Run(state, game);
}
BENCHMARK(BM_MergePlacementChain)->Unit(benchmark::kMicrosecond);

void RunOnDisk(benchmark::State& state, const char* name, bool framed) {
  std::string error;
  auto store = bench::FreshDiskStore(name, error);
  if (!store) return state.SkipWithError(error.c_str());
  MergeGame game(std::move(store));
  Run(state, game, framed);
}

void BM_MergePlacementChainOnDisk(benchmark::State& state) { RunOnDisk(state, "merge", false); }
BENCHMARK(BM_MergePlacementChainOnDisk)->Unit(benchmark::kMicrosecond);

void BM_MergePlacementChainOnDiskFramed(benchmark::State& state) { RunOnDisk(state, "merge_framed", true); }
BENCHMARK(BM_MergePlacementChainOnDiskFramed)->Unit(benchmark::kMicrosecond);

}  // namespace
