// A change of skin in the running game with the main page up: every skinned widget of the main
// scene takes the other skin's look at once, alone and with the next frame's draw list (where
// swapped pictures are rasterised). And the skin page: made from its template on first use and
// brought up, and shown again from the main page afterwards.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "core/global_event_handle.h"
#include "core/gm.h"
#include "platform/scene/node.h"
#include "platform/templates/template_loader.h"
#include "running_game.h"
#include "shell/main_scene.h"
#include "ui/skin_component.h"

namespace {

// Both skins owned, so either can be chosen.
void OwnBothSkins(engine::KeyValueStore& store) { store.SetString("LocalData_SkinData", "0,0"); }

size_t SkinnedWidgets(const engine::Node& root) {
  size_t count = root.GetComponent<trio::SkinComponent>() ? 1 : 0;
  for (const auto& child : root.children()) count += SkinnedWidgets(*child);
  return count;
}

void SkinChange(benchmark::State& state, bool drawList) {
  bench::RunningGame game(OwnBothSkins);
  if (!game.runtime) return state.SkipWithError(game.error.c_str());
  trio::GM& gm = trio::GM::GetInstance();
  int skin = 1;
  for (auto _ : state) {
    skin = 3 - skin;
    gm.SetLocalSkinID(skin);
    if (drawList) {
      game.runtime->Frame(bench::kFrame);
      benchmark::DoNotOptimize(game.runtime->BuildDrawList(640, 1136));
    }
  }
  state.counters["widgets"] = static_cast<double>(SkinnedWidgets(*game.runtime->scene()));
  state.counters["listeners"] = static_cast<double>(trio::GlobalEventHandle::DoTransiformSkin.size());
}

void BM_SkinChangeMainScene(benchmark::State& state) { SkinChange(state, false); }
BENCHMARK(BM_SkinChangeMainScene)->Unit(benchmark::kMicrosecond);

void BM_SkinChangeMainSceneAndNextFrame(benchmark::State& state) { SkinChange(state, true); }
BENCHMARK(BM_SkinChangeMainSceneAndNextFrame)->Unit(benchmark::kMicrosecond);

// The reference for the row above: the same frame and draw list without a change of skin.
void BM_MainSceneFrameWithoutSkinChange(benchmark::State& state) {
  bench::RunningGame game(OwnBothSkins);
  if (!game.runtime) return state.SkipWithError(game.error.c_str());
  for (auto _ : state) bench::RunFrame(game, bench::Work::DrawList);
}
BENCHMARK(BM_MainSceneFrameWithoutSkinChange)->Unit(benchmark::kMicrosecond);

// First use: the page made from its (parsed and cached) template, woken and brought up by its
// first frame with a draw list.
void BM_OpenSkinPageFirstTime(benchmark::State& state) {
  bench::RunningGame game;
  if (!game.runtime) return state.SkipWithError(game.error.c_str());
  trio::MainScene* scene = trio::MainScene::instance();
  if (!scene || !scene->panel_cotent) return state.SkipWithError("no main scene");
  for (auto _ : state) {
    std::string error;
    engine::Node* page = engine::Templates::Instantiate("Prefabs/skin", scene->panel_cotent, error);
    if (!page) return state.SkipWithError(error.c_str());
    game.runtime->Frame(bench::kFrame);
    benchmark::DoNotOptimize(game.runtime->BuildDrawList(640, 1136));
    state.PauseTiming();
    page->Destroy();
    game.runtime->Frame(bench::kFrame);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenSkinPageFirstTime)->Unit(benchmark::kMicrosecond);

// Later: the page button shows the kept page (its status marks refreshed) and the next frame.
void BM_OpenSkinPageAgain(benchmark::State& state) {
  bench::RunningGame game;
  if (!game.runtime) return state.SkipWithError(game.error.c_str());
  trio::MainScene* scene = trio::MainScene::instance();
  if (!scene) return state.SkipWithError("no main scene");
  scene->onClickBottom("skin");
  game.runtime->Frame(bench::kFrame);
  for (auto _ : state) {
    state.PauseTiming();
    scene->onClickBottom("main");
    game.runtime->Frame(bench::kFrame);
    state.ResumeTiming();
    scene->onClickBottom("skin");
    game.runtime->Frame(bench::kFrame);
    benchmark::DoNotOptimize(game.runtime->BuildDrawList(640, 1136));
  }
}
BENCHMARK(BM_OpenSkinPageAgain)->Unit(benchmark::kMicrosecond);

}  // namespace
