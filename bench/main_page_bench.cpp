// One frame of the main page of the running game: the card list with its page view and both
// card demonstrations playing (the game-1 tile wiggling, the game-2 merge looping). Measured
// alone, with the draw list built, and with the offscreen draw.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/game_components.h"
#include "app/world_setup.h"
#include "core/configs.h"
#include "core/game_services.h"
#include "platform/scene/node.h"
#include "platform/scene/runtime.h"
#include "platform/store/memory_store.h"
#include "platform/templates/template_loader.h"
#include "shell/game_list.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A fresh install brought up to the main scene, its start cover gone and the cards showing.
struct MainPage {
  engine::World world;
  std::unique_ptr<engine::Runtime> runtime;
  std::string error;

  MainPage() {
    trio::InstallCommonServices(world, TRIO_SOURCE_ASSETS, engine::LocalDateTime{2026, 12, 23, 10, 0, 0}, true);
    world.store = std::make_unique<engine::MemoryStore>();
    if (!trio::InstallHeadlessDevices(world, error)) return;
    runtime = std::make_unique<engine::Runtime>(world);
    if (!trio::BringUpGame(*runtime, error)) return;
    for (int i = 0; i < 150; ++i) {
      runtime->Frame(kFrame);
      runtime->Draw(*world.renderer);
    }
    const trio::GameList* list = trio::GameList::GetInstance();
    if (!list || !list->gamelist || !list->gamelist->activeInHierarchy()) {
      error = "the main scene shows no card list";
      runtime.reset();
    }
  }
  ~MainPage() {
    runtime.reset();
    engine::Templates::ClearCache();
    trio::ResetGameServices();
    trio::Configs::Clear();
  }
};

void BM_MainPageUpdate(benchmark::State& state) {
  MainPage page;
  if (!page.runtime) return state.SkipWithError(page.error.c_str());
  for (auto _ : state) page.runtime->Frame(kFrame);
}
BENCHMARK(BM_MainPageUpdate)->Unit(benchmark::kMicrosecond);

void BM_MainPageUpdateAndDrawList(benchmark::State& state) {
  MainPage page;
  if (!page.runtime) return state.SkipWithError(page.error.c_str());
  for (auto _ : state) {
    page.runtime->Frame(kFrame);
    benchmark::DoNotOptimize(page.runtime->BuildDrawList(640, 1136));
  }
}
BENCHMARK(BM_MainPageUpdateAndDrawList)->Unit(benchmark::kMicrosecond);

void BM_MainPageUpdateAndOffscreenDraw(benchmark::State& state) {
  MainPage page;
  if (!page.runtime) return state.SkipWithError(page.error.c_str());
  for (auto _ : state) {
    page.runtime->Frame(kFrame);
    page.runtime->Draw(*page.world.renderer);
  }
}
BENCHMARK(BM_MainPageUpdateAndOffscreenDraw)->Unit(benchmark::kMillisecond);

}  // namespace
