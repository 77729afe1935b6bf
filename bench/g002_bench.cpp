// Frames of the column-drop screen inside the running main scene: while a full board descends
// (the descent, the stored board position and the game-over test over every tile), and during
// a merge ripple (a shot whose chain of merges slides the absorbed tiles along their paths with
// delayed moves, the packs and the push-ups between them). Each is measured as the update alone
// and the update with the draw list, and reports the heap allocations per frame it saw
// ("allocs/frame").
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "core/stored_keys.h"
#include "fresh_store.h"
#include "games/drop/g002.h"
#include "games/drop/m002.h"
#include "platform/scene/node.h"
#include "platform/store/key_value_store.h"
#include "progression/level_up.h"
#include "running_game.h"
#include "shell/game_list.h"
#include "ui/dialog_manager.h"

namespace {

using bench::RunFrame;
using bench::Work;

// Every cell full, no two equal neighbours: nothing merges, whatever the frames do.
int QuietNumber(int index) { return (trio::M002::GetRow(index) + trio::M002::GetCol(index)) % 2 ? 4 : 8; }

// A ripple of three merges from one shot of a 4 into column 2, which lands under the 4 of row 6:
//   row 6:  2  4  4  4  2     the four 4s collapse into the shot's cell as a 16, the outer two
//   row 5:  8 16  . 16  8     sliding two cells, the top one setting off a step later;
//   row 4:  2 64  . 64  2     packed, row 6 holds three 16s: a 64 at column 3, a ripple again;
// packed again, that 64 meets the 64 under it: 128. Nothing else on the board merges.
constexpr int kRippleColumn = 2;
constexpr int kRippleShot = 4;
constexpr int kRippleFirstMerge = 16;
constexpr int kRippleEndColumn = 3;
constexpr int kRippleEnd = 128;
constexpr int kRippleFrameLimit = 3600;
constexpr std::array<std::array<int, 5>, 3> kRippleRows = {
    {{2, 4, 4, 4, 2}, {8, 16, 0, 16, 8}, {2, 64, 0, 64, 2}}};

// The main scene brought up with the column-drop screen open in the game container, its
// guide marked as done, and run for a second.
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
    for (int i = 0; i < 60; ++i) game.Frame(true);
  }

  // A full board, started and descending.
  void DealFullBoard() {
    trio::M002& model = screen->model();
    for (int i = 0; i < trio::M002::kCellCount; ++i) model.setNumber(i, QuietNumber(i));
    screen->RefreshMap();
    // A full board stands at the end marker from the start; the marker goes far below, so the
    // game-over test looks at every tile each frame and never fires.
    screen->m_objEndPos->SetLocalPosition({0, -100000});
    model.m_isStart = true;
    for (int i = 0; i < 60; ++i) game.Frame(true);
  }

  // A ripple gives 40 experience, a level now and then (first at the third ripple); the main
  // scene's level-up dialog then holds the board (shots refused) until its OK, which the player
  // presses first.
  void ConfirmLevelUps() {
    trio::DialogManager* dialogs = trio::DialogManager::GetInstance();
    for (size_t open = dialogs ? dialogs->Count() : 0; open > 0; --open) {
      trio::LevelUp* levelUp = dialogs->Top() ? dialogs->Top()->GetComponent<trio::LevelUp>() : nullptr;
      if (!levelUp) return;
      levelUp->OnClickOK();
    }
  }

  // The ripple board dealt afresh, no coin, and its shot fired and landed, the first merge
  // started: false (with `error`) when the screen refuses the shot or it never lands.
  bool StartRipple() {
    ConfirmLevelUps();
    trio::M002& model = screen->model();
    for (int i = 0; i < trio::M002::kCellCount; ++i) model.setNumber(i, 0);
    for (size_t r = 0; r < kRippleRows.size(); ++r)
      for (size_t c = 0; c < kRippleRows[r].size(); ++c)
        model.setNumber(trio::M002::kTopRow - static_cast<int>(r), static_cast<int>(c), kRippleRows[r][c]);
    model.bloodList[trio::M002::kNextSlot] = kRippleShot;
    model.m_coinIndex = -1;
    screen->RefreshMap();
    screen->OnClickBox(kRippleColumn);
    if (!screen->IsBusy()) {
      error = std::string("the ripple's shot was refused (") + (model.m_isPuase ? "paused" : "not paused") +
              (model.isPlaying ? ", playing" : "") + ")";
      return false;
    }
    // The flight up the board is not part of the ripple: it ends where the first merge starts.
    const int landing = trio::M002::GetIndex(trio::M002::kTopRow - 1, kRippleColumn);
    for (int i = 0; i < kRippleFrameLimit && model.GetNumber(landing) != kRippleFirstMerge; ++i)
      game.Frame(false);
    if (model.GetNumber(landing) == kRippleFirstMerge) return true;
    error = "the ripple's shot never landed";
    return false;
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
  game.DealFullBoard();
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

void RippleFrames(benchmark::State& state, Work work) {
  DropScreen game;
  if (!game.screen) return state.SkipWithError(game.error.c_str());
  if (!game.StartRipple()) return state.SkipWithError(game.error.c_str());
  uint64_t allocations = 0;
  int ripples = 1;
  int framesOfThisRipple = 0;
  for (auto _ : state) {
    const uint64_t before = bench::AllocationCount();
    RunFrame(game.game, work);
    allocations += bench::AllocationCount() - before;
    if (game.screen->IsBusy()) {
      // A ripple takes about a second; one that runs for a minute never ends.
      if (++framesOfThisRipple < kRippleFrameLimit) continue;
      return state.SkipWithError(("ripple " + std::to_string(ripples) + " never settled").c_str());
    }
    state.PauseTiming();
    if (game.screen->model().GetNumber(trio::M002::kTopRow, kRippleEndColumn) != kRippleEnd)
      return state.SkipWithError(("ripple " + std::to_string(ripples) + " ended without its 128").c_str());
    const bool fired = game.StartRipple();
    ++ripples;
    framesOfThisRipple = 0;
    state.ResumeTiming();
    if (!fired) return state.SkipWithError((game.error + " at ripple " + std::to_string(ripples)).c_str());
  }
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  state.counters["ripples"] = ripples;
}

void BM_G002RippleFrameUpdate(benchmark::State& state) { RippleFrames(state, Work::Update); }
BENCHMARK(BM_G002RippleFrameUpdate)->Unit(benchmark::kMicrosecond);

void BM_G002RippleFrameUpdateAndDrawList(benchmark::State& state) { RippleFrames(state, Work::DrawList); }
BENCHMARK(BM_G002RippleFrameUpdateAndDrawList)->Unit(benchmark::kMicrosecond);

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
