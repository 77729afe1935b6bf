// The settings of the running game: a language change re-texting every live text of the main
// scene (the main page and both settings dialogs open), and opening the settings dialog from its
// template to its first frame with the draw list built. Target for each: under one frame
// (16 ms).
#include <benchmark/benchmark.h>

#include <vector>

#include "core/language.h"
#include "core/language_component.h"
#include "platform/scene/node.h"
#include "running_game.h"
#include "shell/main_scene.h"
#include "shell/setting.h"
#include "ui/dialog_manager.h"

namespace {

// The main scene with the settings open and the language choice over them; null when they
// cannot be opened.
trio::Setting* OpenSettings(bench::RunningGame& game) {
  trio::MainScene* scene = trio::MainScene::instance();
  trio::DialogManager* dialogs = trio::DialogManager::GetInstance();
  if (!scene || !dialogs) return nullptr;
  scene->OnClickSetting();
  for (int i = 0; i < 30; ++i) game.Frame(false);
  engine::Node* top = dialogs->Top();
  trio::Setting* setting = top ? top->GetComponent<trio::Setting>() : nullptr;
  if (!setting) return nullptr;
  setting->OnClickLanguage();
  for (int i = 0; i < 30; ++i) game.Frame(false);
  return dialogs->Count() == 2 ? setting : nullptr;
}

void BM_LanguageChangeReTextsTheMainScene(benchmark::State& state) {
  bench::RunningGame game;
  if (!game.runtime) return state.SkipWithError(game.error.c_str());
  if (!OpenSettings(game)) return state.SkipWithError("the settings do not open");
  std::vector<trio::LanguageComponent*> texts;
  game.runtime->scene()->GetComponentsInChildren(texts);
  trio::Language& language = trio::Language::GetInstance();
  bool russian = false;
  for (auto _ : state) {
    russian = !russian;
    language.Set(russian ? trio::Language::kRussian : trio::Language::kEnglish);
  }
  state.counters["texts"] = static_cast<double>(texts.size());
}
BENCHMARK(BM_LanguageChangeReTextsTheMainScene)->Unit(benchmark::kMicrosecond);

void BM_OpenTheSettingsToTheirFirstFrame(benchmark::State& state) {
  bench::RunningGame game;
  if (!game.runtime) return state.SkipWithError(game.error.c_str());
  trio::MainScene* scene = trio::MainScene::instance();
  trio::DialogManager* dialogs = trio::DialogManager::GetInstance();
  if (!scene || !dialogs) return state.SkipWithError("no main scene");
  for (auto _ : state) {
    scene->OnClickSetting();
    game.runtime->Frame(bench::kFrame);
    benchmark::DoNotOptimize(game.runtime->BuildDrawList(640, 1136));
    state.PauseTiming();
    if (dialogs->Count() != 1) return state.SkipWithError("the settings did not open");
    dialogs->Close();
    game.Frame(false);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenTheSettingsToTheirFirstFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
