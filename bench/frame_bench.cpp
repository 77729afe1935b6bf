// One frame of the running game once the main scene is up: the update alone, and the update
// with the offscreen draw.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/game_components.h"
#include "app/world_setup.h"
#include "core/configs.h"
#include "core/game_services.h"
#include "platform/scene/runtime.h"
#include "platform/store/memory_store.h"
#include "platform/templates/template_loader.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A world brought up to the main scene with its start cover gone.
struct RunningGame {
  engine::World world;
  std::unique_ptr<engine::Runtime> runtime;
  std::string error;

  RunningGame() {
    trio::InstallCommonServices(world, TRIO_SOURCE_ASSETS, engine::LocalDateTime{2026, 12, 23, 10, 0, 0}, true);
    world.store = std::make_unique<engine::MemoryStore>();
    if (!trio::InstallHeadlessDevices(world, error)) return;
    runtime = std::make_unique<engine::Runtime>(world);
    if (!trio::BringUpGame(*runtime, error)) return;
    for (int i = 0; i < 150; ++i) {
      runtime->Frame(kFrame);
      runtime->Draw(*world.renderer);
    }
  }
  ~RunningGame() {
    runtime.reset();
    engine::Templates::ClearCache();
    trio::ResetGameServices();
    trio::Configs::Clear();
  }
};

void BM_MainSceneFrameUpdate(benchmark::State& state) {
  RunningGame game;
  if (!game.runtime) return state.SkipWithError(game.error.c_str());
  for (auto _ : state) game.runtime->Frame(kFrame);
}
BENCHMARK(BM_MainSceneFrameUpdate)->Unit(benchmark::kMicrosecond);

void BM_MainSceneFrameUpdateAndDrawList(benchmark::State& state) {
  RunningGame game;
  if (!game.runtime) return state.SkipWithError(game.error.c_str());
  for (auto _ : state) {
    game.runtime->Frame(kFrame);
    benchmark::DoNotOptimize(game.runtime->BuildDrawList(640, 1136));
  }
}
BENCHMARK(BM_MainSceneFrameUpdateAndDrawList)->Unit(benchmark::kMicrosecond);

void BM_MainSceneFrameUpdateAndOffscreenDraw(benchmark::State& state) {
  RunningGame game;
  if (!game.runtime) return state.SkipWithError(game.error.c_str());
  for (auto _ : state) {
    game.runtime->Frame(kFrame);
    game.runtime->Draw(*game.world.renderer);
  }
}
BENCHMARK(BM_MainSceneFrameUpdateAndOffscreenDraw)->Unit(benchmark::kMillisecond);

}  // namespace
