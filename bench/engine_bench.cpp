// The engine's hot paths: a store write and read, loading every configuration table, and the
// tween engine advancing many running tweens by one frame.
#include <benchmark/benchmark.h>

#include "fresh_store.h"

#include <memory>
#include <vector>

#include "core/configs.h"
#include "platform/resources/resources.h"
#include "platform/scene/node.h"
#include "platform/store/sqlite_store.h"
#include "platform/tween/node_tweens.h"
#include "platform/tween/tween_engine.h"
#include "platform/world.h"

namespace {

// Every caller gets the same folder name, and FreshDiskStore deletes that folder before making it
// again, so two of these stores must not be open at once. A failed open aborts the whole run,
// since no benchmark state is passed in to report the error through.
std::unique_ptr<engine::SqliteStore> FreshStore() {
  std::string error;
  auto store = bench::FreshDiskStore("store", error);
  if (!store) std::abort();
  return store;
}

void BM_StoreWriteInt(benchmark::State& state) {
  auto store = FreshStore();
  int32_t v = 0;
  // The value changes on every pass, so no write repeats what is already stored.
  for (auto _ : state) store->SetInt("LocalData_Diamond", ++v);
}
BENCHMARK(BM_StoreWriteInt);

void BM_StoreWriteString(benchmark::State& state) {
  auto store = FreshStore();
  int v = 0;
  // Only the last of the 25 numbers changes, running 1 to 9 and then 0, so the text keeps its
  // length. Building the string is timed along with the write.
  for (auto _ : state) store->SetString("LocalData_OldGame", "1,2,3,4,5,1,2,3,4,5,1,2,3,4,5,1,2,3,4,5,1,2,3,4," + std::to_string(++v % 10));
}
BENCHMARK(BM_StoreWriteString);

void BM_StoreReadInt(benchmark::State& state) {
  auto store = FreshStore();
  store->SetInt("LocalData_Diamond", 42);
  // The key was written above, so this times a hit, not the fallback to 0.
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("LocalData_Diamond", 0));
}
BENCHMARK(BM_StoreReadInt);

void BM_StoreReadString(benchmark::State& state) {
  auto store = FreshStore();
  store->SetString("LocalData_OldScore", "120,3400,30007");
  for (auto _ : state) benchmark::DoNotOptimize(store->GetString("LocalData_OldScore", "0,0,0"));
}
BENCHMARK(BM_StoreReadString);

void BM_LoadAllConfigTables(benchmark::State& state) {
  engine::Resources resources(TRIO_SOURCE_ASSETS);
  for (auto _ : state) {
    const auto result = trio::Configs::LoadConfig(resources);
    if (!result.ok) state.SkipWithError(result.error.c_str());
  }
}
BENCHMARK(BM_LoadAllConfigTables)->Unit(benchmark::kMillisecond);

void BM_TweensAdvanceOneFrame(benchmark::State& state) {
  // Declared before the nodes, so it is destroyed after them.
  engine::World world;
  engine::Node root("root");
  std::vector<engine::Node*> nodes;
  for (int i = 0; i < state.range(0); ++i) {
    engine::Node* n = root.CreateChild("n");
    // Endless back-and-forth moves, so every tween keeps running for the whole benchmark.
    engine::DOLocalMove(n, {100, 200}, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
    nodes.push_back(n);
  }
  // Left untimed, so the cost of a tween's first update stays out of the figure.
  world.tweens->Update(1.0f / 60, 1.0f / 60);  // start them
  for (auto _ : state) world.tweens->Update(1.0f / 60, 1.0f / 60);
  // Should equal the 1000 given to Arg; a lower count means some tweens stopped.
  state.counters["running"] = static_cast<double>(world.tweens->ActiveCount());
}
BENCHMARK(BM_TweensAdvanceOneFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
