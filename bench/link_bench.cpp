// The colour-link puzzle model: a press and one drag step that routes across a 9 x 9 board,
// and one hint.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/configs.h"
#include "app/game_services.h"
#include "core/gm.h"
#include "games/link/m00301.h"
#include "platform/store/memory_store.h"
#include "platform/time/set_clock.h"
#include "platform/world.h"

namespace {

constexpr int kCheckPoint = 39001;
constexpr int kSide = 9;

// Nine rows, each one colour with its end points in the first and last column.
std::string RowsMaps() {
  std::string maps = "[";
  for (int row = 0; row < kSide; ++row) {
    for (int col = 0; col < kSide; ++col) {
      const int order = (col == 0 || col == kSide - 1) ? 0 : col;
      if (maps.size() > 1) maps += ",";
      maps += "[" + std::to_string(row + 1) + "," + std::to_string(order) + "]";
    }
  }
  return maps + "]";
}

struct LinkBoard {
  engine::World world;
  trio::M00301 model;

  LinkBoard() {
    world.store = std::make_unique<engine::MemoryStore>();
    world.clock = std::make_unique<engine::SetClock>(engine::LocalDateTime{2026, 12, 23, 10, 0, 0});
    trio::ResetGameServices();
    trio::Configs::TG00301.Put(
        std::to_string(kCheckPoint),
        trio::TG00301{kCheckPoint, kCheckPoint, 1, 301, kSide, kSide, kSide, RowsMaps(), 5});
    model.StartNewGame(kCheckPoint);
  }
  ~LinkBoard() { trio::ResetGameServices(); }

  engine::Vec2 Pos(int index) const {
    const int row = index / kSide, col = index % kSide;
    return {model.m_cell_width * (static_cast<float>(col) + 0.5f) - 282.5f,
            282.5f - model.m_cell_height * (static_cast<float>(row) + 0.5f)};
  }
};

// The press wipes colour 1; the drag finds a route of eight cells and lays seven segments.
void BM_LinkPressAndDragAcross9x9(benchmark::State& state) {
  LinkBoard board;
  const engine::Vec2 start = board.Pos(0), across = board.Pos(kSide - 2);
  for (auto _ : state) {
    const int click = board.model.CheckClickPos(start);
    benchmark::DoNotOptimize(board.model.CheckDropPos(click, across));
  }
}
BENCHMARK(BM_LinkPressAndDragAcross9x9)->Unit(benchmark::kMicrosecond);

// One hint redraws colour 1 along its solution; the press that follows wipes it again so the
// next hint has the same work.
void BM_LinkHint9x9(benchmark::State& state) {
  LinkBoard board;
  trio::GM& gm = trio::GM::GetInstance();
  const engine::Vec2 start = board.Pos(0);
  for (auto _ : state) {
    if (!gm.isFullGEM(trio::M00301::kTipsCost)) gm.AddDiamond(1000000, false);
    board.model.GetPrompted();
    board.model.CheckClickPos(start);
  }
}
BENCHMARK(BM_LinkHint9x9)->Unit(benchmark::kMicrosecond);

}  // namespace
