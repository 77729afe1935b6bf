// Progress bookkeeping that runs during play: one achievement step with its store write, and
// one day-change step of the play-time tracker.
#include <benchmark/benchmark.h>

#include "fresh_store.h"

#include <memory>

#include "core/configs.h"
#include "app/game_services.h"
#include "core/global_timer.h"
#include "core/gm.h"
#include "platform/audio/silent_audio.h"
#include "platform/store/memory_store.h"
#include "platform/store/sqlite_store.h"
#include "platform/time/set_clock.h"
#include "platform/world.h"
#include "services/achive_data.h"
#include "services/login_data.h"
#include "services/task_data.h"

namespace {

// The profile and the record stores up, as after start-up, on the given store.
struct Profile {
  engine::World world;
  engine::SetClock* clock = nullptr;

  explicit Profile(std::unique_ptr<engine::KeyValueStore> store) {
    world.store = std::move(store);
    auto c = std::make_unique<engine::SetClock>(engine::LocalDateTime{2026, 12, 23, 10, 0, 0});
    clock = c.get();
    world.clock = std::move(c);
    world.resources = std::make_unique<engine::Resources>(TRIO_SOURCE_ASSETS);
    world.audio = std::make_unique<engine::SilentAudio>(*world.resources);
    trio::ResetGameServices();
    trio::Configs::LoadConfig();
    trio::GM::GetInstance().Init();
    trio::AchiveData::GetInstance().Initialize();
    trio::TaskData::GetInstance().Initialize();
    trio::LoginData::Initialize();
    trio::GlobalTimer::Initialize();
  }
  ~Profile() { trio::ResetGameServices(); }
};

void BM_AchievementAddWithStoreWrite(benchmark::State& state) {
  std::string error;
  auto store = bench::FreshDiskStore("achive", error);
  if (!store) return state.SkipWithError(error.c_str());
  Profile profile(std::move(store));
  // Type 2 counts merges; its targets are far off, so every step is a plain count and write.
  for (auto _ : state) trio::AchiveData::GetInstance().Add(2, 1, true);
}
BENCHMARK(BM_AchievementAddWithStoreWrite)->Unit(benchmark::kMicrosecond);

void BM_DayChangeStep(benchmark::State& state) {
  Profile profile(std::make_unique<engine::MemoryStore>());
  // Every tick is a day change: the clock goes a day on, then a day back (a clock set back by
  // a day changes the day too), so it never runs past the calendar however long the run.
  const engine::LocalDateTime days[] = {{2026, 12, 24, 10, 0, 0}, {2026, 12, 23, 10, 0, 0}};
  size_t tick = 0;
  for (auto _ : state) {
    profile.clock->Set(days[tick++ % 2]);
    trio::GlobalTimer::GetInstance().Update(1.0f / 60);
  }
}
BENCHMARK(BM_DayChangeStep)->Unit(benchmark::kMicrosecond);

}  // namespace
