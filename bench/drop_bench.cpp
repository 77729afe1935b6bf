// One shot of the column-drop game resolved through its whole chain, as the play screen
// drives it: the shot, the next number, the merge, then pack and chain step by step until no
// merge is left. Every step saves, so the store's cost is part of the figure.
#include <benchmark/benchmark.h>

#include "fresh_store.h"

#include <memory>

#include "core/configs.h"
#include "app/game_services.h"
#include "core/gm.h"
#include "games/drop/m002.h"
#include "platform/store/memory_store.h"
#include "platform/store/sqlite_store.h"
#include "platform/time/random_seed.h"
#include "platform/time/set_clock.h"
#include "platform/world.h"
#include "services/achive_data.h"
#include "services/task_data.h"

namespace {

struct DropGame {
  engine::World world;
  std::unique_ptr<trio::M002> model;
  bool merged = false;

  explicit DropGame(std::unique_ptr<engine::KeyValueStore> store) {
    world.store = std::move(store);
    world.clock = std::make_unique<engine::SetClock>(engine::LocalDateTime{2026, 12, 23, 10, 0, 0});
    world.resources = std::make_unique<engine::Resources>(TRIO_SOURCE_ASSETS);
    trio::ResetGameServices();
    trio::Configs::LoadConfig();
    trio::GM::GetInstance().Init();
    trio::AchiveData::GetInstance().Initialize();
    trio::TaskData::GetInstance().Initialize();
    engine::RandomSeeds::SetFixedSeed(1);
    world.store->SetInt("LocalData_guide_game02", 1);
    model = std::make_unique<trio::M002>();
    model->Start();
    model->DoDeleteHandle.Add([this](const std::vector<int>&, int) { merged = true; });
  }
  ~DropGame() {
    model.reset();
    engine::RandomSeeds::SetFixedSeed(std::nullopt);
    trio::ResetGameServices();
  }

  // Column 0 holds 64, 32, 16, 8, 4, 2 from the top: a shot 2 under them merges six times.
  void Shot() {
    trio::M002& m = *model;
    for (int i = 0; i < trio::M002::kCellCount; ++i) m.setNumber(i, 0);
    for (int row = 6, number = 64; row >= 1; --row, number /= 2) m.setNumber(row, 0, number);
    m.bloodList[trio::M002::kNextSlot] = 2;
    m.m_coinIndex = -1;

    const int row = m.AddBock(0);
    m.AddLife();
    merged = false;
    m.Delete(trio::M002::GetIndex(row, 0));
    while (merged) {
      merged = false;
      m.isPlaying = false;
      m.Down();
      m.AutoDelete();
    }
  }
};

void RunShots(benchmark::State& state, DropGame& game) {
  for (auto _ : state) game.Shot();
  if (game.model->GetNumber(30) != 128) state.SkipWithError("the chain did not reach 128");
}

void BM_DropShotThroughChain(benchmark::State& state) {
  DropGame game(std::make_unique<engine::MemoryStore>());
  RunShots(state, game);
}
BENCHMARK(BM_DropShotThroughChain)->Unit(benchmark::kMicrosecond);

void BM_DropShotThroughChainSqlite(benchmark::State& state) {
  std::string error;
  auto store = bench::FreshDiskStore("drop", error);
  if (!store) return state.SkipWithError(error.c_str());
  DropGame game(std::move(store));
  RunShots(state, game);
}
BENCHMARK(BM_DropShotThroughChainSqlite)->Unit(benchmark::kMicrosecond);

}  // namespace
