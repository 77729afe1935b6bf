// Frames of the colour-link board screen inside the running main scene, on a shipped 9 x 9
// checkpoint with 11 colours: a held touch laying one cell a frame (the update alone and with
// the draw list), the victory wave's frames, and opening a checkpoint from its map text to its
// first draw list. The frame benchmarks report the heap allocations per frame they saw
// ("allocs/frame").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "games/common/game_module.h"
#include "games/link/g00301.h"
#include "games/link/link_cells.h"
#include "games/link/m00301.h"
#include "platform/input/input_router.h"
#include "platform/scene/node.h"
#include "platform/templates/template_loader.h"
#include "running_game.h"
#include "shell/game_list.h"

namespace {

using bench::Work;

constexpr int kCheckPoint = 30201;  // 9 x 9, 11 colours
constexpr int kLinkGame = 3;

// The main scene brought up with the colour-link screen open in the game container on
// kCheckPoint, as the level select opens it, and the checkpoint's solution at hand.
struct LinkScreen {
  bench::PinnedSeed seed{7};
  bench::RunningGame game;
  trio::G00301* screen = nullptr;
  std::vector<std::vector<int>> solution;  // the cells of colour c at c - 1, end point to end point
  std::string error = game.error;

  LinkScreen() {
    if (!game.runtime) return;
    if (trio::GameList* list = trio::GameList::GetInstance(); list && list->gamelist && list->content) {
      list->gamelist->SetActive(false);
      list->content->SetActive(true);
      list->LoadGame(kLinkGame, kCheckPoint, false);
      std::vector<trio::G00301*> screens;
      list->content->GetComponentsInChildren(screens);
      if (!screens.empty()) screen = screens.front();
    }
    if (!screen || model().m_map_row != 9 || model().m_map_col != 9) {
      error = "the game list made no 9 x 9 colour-link board";
      screen = nullptr;
      return;
    }
    model().InitTipsPath();
    for (const std::vector<trio::TipsNode>& path : model().m_path) {
      std::vector<int> cells;
      for (const trio::TipsNode& node : path) cells.push_back(node.index);
      solution.push_back(std::move(cells));
    }
    for (int i = 0; i < 30; ++i) game.Frame(true);
  }

  trio::M00301& model() { return screen->model(); }
  engine::InputRouter& input() { return *game.world.input; }

  // Where a player's finger is over cell `index`.
  engine::Vec2 Cell(int index) {
    return screen->gameBox->LocalToWorldPoint(trio::LinkCellPosition(model(), index));
  }
  // Above the board, still on the screen: a release there joins nothing.
  engine::Vec2 OffBoard() { return screen->gameBox->LocalToWorldPoint({0, 340}); }

  // Every frame builds its draw list, as the window's would: the pieces waiting in the pool have
  // been drawn before, like a player's.
  void Frame() {
    game.runtime->Frame(bench::kFrame);
    game.runtime->BuildDrawList(640, 1136);
  }
  void Press(int index) {
    input().PointerDown(Cell(index));
    Frame();
  }
  void Hold(int index) {
    input().PointerMove(Cell(index));
    Frame();
  }
  void ReleaseOffBoard() {
    input().PointerMove(OffBoard());
    Frame();
    input().PointerUp(OffBoard());
    Frame();
  }
  // A player's drag through `cells` with a frame on each, let go where it ended.
  void Draw(const std::vector<int>& cells) {
    Press(cells.front());
    for (size_t i = 1; i < cells.size(); ++i) Hold(cells[i]);
    input().PointerUp(Cell(cells.back()));
    Frame();
  }

  // The colour with the most cells, which gives the longest drag.
  size_t LongestColour() const {
    return static_cast<size_t>(
        std::max_element(solution.begin(), solution.end(),
                         [](const auto& a, const auto& b) { return a.size() < b.size(); }) -
        solution.begin());
  }
  // Every colour drawn along its solution except `left`.
  void DrawAllBut(size_t left) {
    for (size_t c = 0; c < solution.size(); ++c)
      if (c != left) Draw(solution[c]);
  }
};

// A board near its end (every colour drawn but the longest): the finger, held since the press on
// that colour's end point, moves onto the next cell of its solution every frame and lays it. At
// the far end point's neighbour it is taken off the board and the drag starts over from the
// press, outside the measurement; the pieces the press takes away wait in the pool for the next
// pass, which a whole pass before the measurement has filled.
void DragFrames(benchmark::State& state, Work work) {
  LinkScreen game;
  if (!game.screen) return state.SkipWithError(game.error.c_str());
  const size_t colour = game.LongestColour();
  game.DrawAllBut(colour);
  const std::vector<int>& path = game.solution[colour];
  const size_t last = path.size() - 2;  // the far end point's neighbour; the end point would win
  auto startOver = [&] {
    game.ReleaseOffBoard();
    game.Press(path.front());
  };
  game.Press(path.front());
  for (size_t i = 1; i <= last; ++i) game.Hold(path[i]);
  startOver();
  if (game.screen->isDragTarget != path.front()) return state.SkipWithError("the press started no drag");
  auto pieces = [&] { return game.screen->m_blocks.size() + game.screen->m_recovery.size(); };
  const size_t made = pieces();

  size_t next = 1;
  uint64_t allocations = 0;
  for (auto _ : state) {
    game.input().PointerMove(game.Cell(path[next]));
    const uint64_t before = bench::AllocationCount();
    bench::RunFrame(game.game, work);
    allocations += bench::AllocationCount() - before;
    if (++next > last) {
      state.PauseTiming();
      startOver();
      next = 1;
      state.ResumeTiming();
    }
  }
  if (pieces() != made || game.model().mask_isVictory)
    state.SkipWithError("the drag made pieces beyond the pool's or ended the game");
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  state.counters["cells/pass"] = static_cast<double>(last);
}

void BM_G003DragFrameUpdate(benchmark::State& state) { DragFrames(state, Work::Update); }
BENCHMARK(BM_G003DragFrameUpdate)->Unit(benchmark::kMicrosecond);

void BM_G003DragFrameUpdateAndDrawList(benchmark::State& state) { DragFrames(state, Work::DrawList); }
BENCHMARK(BM_G003DragFrameUpdateAndDrawList)->Unit(benchmark::kMicrosecond);

// The victory wave's frames: the last path is completed by a drag onto its far end point and the
// finger lifted, then every frame of the wave until just before the result panel opens. The
// wave is played again from its start, outside the measurement, when it is that far.
void WaveFrames(benchmark::State& state, Work work) {
  LinkScreen game;
  if (!game.screen) return state.SkipWithError(game.error.c_str());
  const size_t colour = game.LongestColour();
  game.DrawAllBut(colour);
  game.Draw(game.solution[colour]);
  if (game.screen->m_isCanClick) return state.SkipWithError("the last path did not start the wave");
  // The farthest cell starts its last beat at (8 + 8) / 10 + 0.4 s and the panel follows 0.04 s
  // later; the frames before that are the wave's.
  const int waveFrames = static_cast<int>((1.6f + 0.4f) / bench::kFrame);
  int frame = 2;  // the frame of the join and the frame of the release
  uint64_t allocations = 0;
  for (auto _ : state) {
    const uint64_t before = bench::AllocationCount();
    bench::RunFrame(game.game, work);
    allocations += bench::AllocationCount() - before;
    if (++frame >= waveFrames) {
      state.PauseTiming();
      game.screen->ShowVictory();
      frame = 0;
      state.ResumeTiming();
    }
  }
  if (game.model().mask_isVictory) state.SkipWithError("the result panel opened during the measurement");
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_G003WaveFrameUpdate(benchmark::State& state) { WaveFrames(state, Work::Update); }
BENCHMARK(BM_G003WaveFrameUpdate)->Unit(benchmark::kMicrosecond);

void BM_G003WaveFrameUpdateAndDrawList(benchmark::State& state) { WaveFrames(state, Work::DrawList); }
BENCHMARK(BM_G003WaveFrameUpdateAndDrawList)->Unit(benchmark::kMicrosecond);

// Opening the checkpoint the first time: the board screen made from its template in the game
// container as the game list makes it, the checkpoint's map text parsed and its 2 x 81 cell views
// built, the first frame run and its draw list built. The screen is taken away again outside the
// measurement.
void BM_G003OpenCheckPointFirstDrawList(benchmark::State& state) {
  bench::PinnedSeed seed{7};
  bench::RunningGame game;
  trio::GameList* list = game.runtime ? trio::GameList::GetInstance() : nullptr;
  trio::GameModule* module = trio::GameModules::Find(kLinkGame);
  if (!list || !list->content || !module) return state.SkipWithError("no game container or colour-link game");
  list->gamelist->SetActive(false);
  list->content->SetActive(true);
  trio::G00301* screen = nullptr;
  for (auto _ : state) {
    std::string error;
    engine::Node* made = engine::Templates::Instantiate(module->ScreenTemplate(), list->content, error);
    if (!made) return state.SkipWithError(error.c_str());
    made->StretchToParent();
    module->ScreenMade(kCheckPoint);
    bench::RunFrame(game, Work::DrawList);
    state.PauseTiming();
    screen = made->GetComponent<trio::G00301>();
    if (!screen || screen->m_boards.size() != 81 || screen->m_maps.size() != 81)
      return state.SkipWithError("the board screen did not build 81 cells");
    made->Destroy();
    game.Frame(false);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_G003OpenCheckPointFirstDrawList)->Unit(benchmark::kMillisecond);

// Opening the checkpoint on the kept screen, as the result panel's next and the pause dialog's
// restart do: the board on screen destroyed, the map text parsed, the new views built, the frame
// run (which frees the old views) and its draw list built.
void BM_G003OpenCheckPointOnTheKeptScreen(benchmark::State& state) {
  LinkScreen game;
  if (!game.screen) return state.SkipWithError(game.error.c_str());
  for (auto _ : state) {
    game.model().DestroyMap();
    game.model().StartNewGame(kCheckPoint);
    bench::RunFrame(game.game, Work::DrawList);
  }
  if (game.screen->m_boards.size() != 81) state.SkipWithError("the board screen did not build 81 cells");
}
BENCHMARK(BM_G003OpenCheckPointOnTheKeptScreen)->Unit(benchmark::kMillisecond);

}  // namespace
