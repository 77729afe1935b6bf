// Frames of the column-drop screen inside the running main scene while a full board descends:
// the update alone (the descent, the stored board position and the game-over test over every
// tile) and the update with the draw list. Each reports the heap allocations per frame it saw
// ("allocs/frame").
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "alloc_counter.h"
#include "fresh_store.h"
#include "core/stored_keys.h"
#include "games/drop/g002.h"
#include "games/drop/m002.h"
#include "platform/scene/node.h"
#include "platform/store/key_value_store.h"
#include "running_game.h"
#include "shell/game_list.h"

namespace {

using bench::RunFrame;
using bench::Work;

// Every cell full, no two equal neighbours: nothing merges, whatever the frames do.
int QuietNumber(int index) { return (trio::M002::GetRow(index) + trio::M002::GetCol(index)) % 2 ? 4 : 8; }

// The main scene brought up with the column-drop screen open in the game container, its
// guide marked as done, a full board started and descending.
struct DropScreen {
  bench::PinnedSeed seed{7};
  bench::RunningGame game{
      [](engine::KeyValueStore& store) { trio::WriteInt(store, trio::StoredKeys::GuideGame02, 1); }};
  trio::G002* screen = nullptr;
  std::string error = game.error;

  DropScreen() {
    if (!game.runtime) return;
    // Opened as a tapped card opens it: the card list hidden, the game container shown.
    if (trio::GameList* list = trio::GameList::GetInstance(); list && list->gamelist && list->content) {
      list->gamelist->SetActive(false);
      list->content->SetActive(true);
      list->LoadGame(2, 0, false);
      std::vector<trio::G002*> screens;
      list->content->GetComponentsInChildren(screens);
      if (!screens.empty()) screen = screens.front();
    }
    if (!screen) {
      error = "the game list made no column-drop screen";
      return;
    }
    trio::M002& model = screen->model();
    for (int i = 0; i < trio::M002::kCellCount; ++i) model.setNumber(i, QuietNumber(i));
    screen->RefreshMap();
    // A full board stands at the end marker from the start; the marker goes far below, so the
    // game-over test looks at every tile each frame and never fires.
    screen->m_objEndPos->SetLocalPosition({0, -100000});
    model.m_isStart = true;
    for (int i = 0; i < 60; ++i) game.Frame(true);
  }

  // Lifts the board back to its start before the cover would reach 0 and end the game.
  void KeepAboveTheEnd() {
    if (screen->m_mask->anchoredPosition().y > 50) return;
    screen->m_map->SetAnchoredPosition({0, 0});
    screen->m_mask->SetAnchoredPosition({0, screen->m_map->Size().y});
  }
};

void DescentFrames(benchmark::State& state, Work work) {
  DropScreen game;
  if (!game.screen) return state.SkipWithError(game.error.c_str());
  uint64_t allocations = 0;
  for (auto _ : state) {
    const uint64_t before = bench::AllocationCount();
    RunFrame(game.game, work);
    allocations += bench::AllocationCount() - before;
    state.PauseTiming();
    game.KeepAboveTheEnd();
    state.ResumeTiming();
  }
  if (game.screen->model().m_isGameOver) state.SkipWithError("the game ended during the measurement");
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_G002DescentFrameUpdate(benchmark::State& state) { DescentFrames(state, Work::Update); }
BENCHMARK(BM_G002DescentFrameUpdate)->Unit(benchmark::kMicrosecond);

void BM_G002DescentFrameUpdateAndDrawList(benchmark::State& state) { DescentFrames(state, Work::DrawList); }
BENCHMARK(BM_G002DescentFrameUpdateAndDrawList)->Unit(benchmark::kMicrosecond);

// What the descent's stored board position costs a frame on save.db, where each frame's writes
// are committed together: a frame that writes nothing, and one that writes the position.
void PositionFrames(benchmark::State& state, bool writes) {
  std::string error;
  auto store = bench::FreshDiskStore(writes ? "drop_pos" : "drop_nopos", error);
  if (!store) return state.SkipWithError(error.c_str());
  float y = 0;
  for (auto _ : state) {
    engine::FrameWrites frame(store.get());
    if (writes) trio::WriteFloat(*store, trio::StoredKeys::OldPosY, y -= 0.17f);
  }
}

void BM_G002FrameCommitWithoutWrites(benchmark::State& state) { PositionFrames(state, false); }
BENCHMARK(BM_G002FrameCommitWithoutWrites)->Unit(benchmark::kMicrosecond);

void BM_G002FrameCommitWithThePosition(benchmark::State& state) { PositionFrames(state, true); }
BENCHMARK(BM_G002FrameCommitWithThePosition)->Unit(benchmark::kMicrosecond);

}  // namespace
