// Opening the achievement and the task page in the running game: the page made from its
// template into the page layer, its first frame updated (rows bound to their records, the
// entrance started) and drawn. Measured to the draw list, and with the offscreen draw.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/scene/node.h"
#include "platform/templates/template_loader.h"
#include "running_game.h"
#include "shell/main_scene.h"

namespace {

void OpenPage(benchmark::State& state, const char* resourcePath, bench::Work work) {
  bench::RunningGame game;
  if (!game.runtime) return state.SkipWithError(game.error.c_str());
  trio::MainScene* scene = trio::MainScene::instance();
  if (!scene || !scene->panel_cotent) return state.SkipWithError("the main scene has no page layer");
  for (auto _ : state) {
    std::string error;
    engine::Node* page = engine::Templates::Instantiate(resourcePath, scene->panel_cotent, error);
    if (!page) return state.SkipWithError(error.c_str());
    bench::RunFrame(game, work);
    state.PauseTiming();
    page->Destroy();
    game.Frame(false);  // the page goes at the end of this frame
    state.ResumeTiming();
  }
}

void BM_OpenAchivePage(benchmark::State& state) { OpenPage(state, "Prefabs/achive", bench::Work::DrawList); }
BENCHMARK(BM_OpenAchivePage)->Unit(benchmark::kMillisecond);

void BM_OpenTaskPage(benchmark::State& state) { OpenPage(state, "Prefabs/task", bench::Work::DrawList); }
BENCHMARK(BM_OpenTaskPage)->Unit(benchmark::kMillisecond);

void BM_OpenAchivePageOffscreenDraw(benchmark::State& state) {
  OpenPage(state, "Prefabs/achive", bench::Work::Draw);
}
BENCHMARK(BM_OpenAchivePageOffscreenDraw)->Unit(benchmark::kMillisecond);

void BM_OpenTaskPageOffscreenDraw(benchmark::State& state) {
  OpenPage(state, "Prefabs/task", bench::Work::Draw);
}
BENCHMARK(BM_OpenTaskPageOffscreenDraw)->Unit(benchmark::kMillisecond);

}  // namespace
