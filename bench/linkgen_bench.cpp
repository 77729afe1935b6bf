// The colour-link content checks: proving all 300 shipped checkpoints (layout and uniqueness), the
// hardest single checkpoint, and generating one 9 x 9 checkpoint with 9 colours as the level tool
// does. Each runs with the fast solver and with the reference solver it replaced, for the ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "core/configs.h"
#include "platform/resources/resources.h"
#include "tools/linkgen/link_board.h"
#include "tools/linkgen/link_check.h"
#include "tools/linkgen/link_generator.h"
#include "tools/linkgen/link_reference_solver.h"
#include "tools/linkgen/link_solver.h"

namespace {

using linkgen::LinkSolver;
using linkgen::ReferenceLinkSolver;

struct Shipped {
  int rows, cols, target;
  std::string maps;
};

const std::vector<Shipped>& ShippedCheckpoints() {
  static const std::vector<Shipped> all = [] {
    std::vector<Shipped> found;
    const trio::ConfigLoadResult loaded = trio::Configs::LoadConfig(engine::Resources(TRIO_SOURCE_ASSETS));
    if (loaded.ok)
      for (const trio::TG00301& c : trio::Configs::TG00301) found.push_back({c.Row, c.Col, c.Target, c.Maps});
    trio::Configs::Clear();
    return found;
  }();
  return all;
}

// The whole check of one checkpoint: its layout read and checked, then its uniqueness proved.
template <class Solver>
bool ChecksOut(const Shipped& c) {
  std::string error;
  const auto cells = linkgen::ParseMaps(c.maps, error);
  if (!cells) return false;
  const linkgen::SolvedBoard board = linkgen::CheckSolvedBoard(c.rows, c.cols, c.target, *cells);
  if (!board.problems.empty()) return false;
  const linkgen::SolveResult solved = Solver(c.rows, c.cols, board.EndPoints()).Count(2);
  return solved.solutions == 1 && !solved.aborted;
}

template <class Solver>
void BM_CheckAllShippedCheckpoints(benchmark::State& state) {
  const std::vector<Shipped>& all = ShippedCheckpoints();
  if (all.empty()) {
    state.SkipWithError("the shipped checkpoints do not load");
    return;
  }
  for (auto _ : state) {
    int sound = 0;
    for (const Shipped& c : all) sound += ChecksOut<Solver>(c);
    if (sound != static_cast<int>(all.size())) {
      state.SkipWithError("a shipped checkpoint fails its check");
      return;
    }
    benchmark::DoNotOptimize(sound);
  }
}
BENCHMARK_TEMPLATE(BM_CheckAllShippedCheckpoints, LinkSolver)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_CheckAllShippedCheckpoints, ReferenceLinkSolver)->Unit(benchmark::kMillisecond);

// The checkpoint whose proof takes `Hardest` the most search steps.
template <class Hardest>
const Shipped* HardestFor() {
  const Shipped* hardest = nullptr;
  int64_t most = -1;
  for (const Shipped& c : ShippedCheckpoints()) {
    std::string error;
    const auto cells = linkgen::ParseMaps(c.maps, error);
    if (!cells) continue;
    const linkgen::SolvedBoard board = linkgen::CheckSolvedBoard(c.rows, c.cols, c.target, *cells);
    if (!board.problems.empty()) continue;
    const int64_t nodes = Hardest(c.rows, c.cols, board.EndPoints()).Count(2).nodes;
    if (nodes > most) {
      most = nodes;
      hardest = &c;
    }
  }
  return hardest;
}

// `Solver` checking the hardest checkpoint of `Hardest`: both solvers on both boards.
template <class Solver, class Hardest>
void BM_CheckHardestCheckpoint(benchmark::State& state) {
  static const Shipped* board = HardestFor<Hardest>();
  if (!board) {
    state.SkipWithError("the shipped checkpoints do not load");
    return;
  }
  for (auto _ : state) {
    if (!ChecksOut<Solver>(*board)) {
      state.SkipWithError("the checkpoint fails its check");
      return;
    }
  }
}
BENCHMARK_TEMPLATE(BM_CheckHardestCheckpoint, LinkSolver, LinkSolver)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_CheckHardestCheckpoint, ReferenceLinkSolver, LinkSolver)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_CheckHardestCheckpoint, LinkSolver, ReferenceLinkSolver)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_CheckHardestCheckpoint, ReferenceLinkSolver, ReferenceLinkSolver)
    ->Unit(benchmark::kMillisecond);

// A fresh seed each round, from a fixed series, so the figure is an average over boards; the
// slowest board of the series is reported beside it.
template <class Solver>
void BM_GenerateOne9x9(benchmark::State& state) {
  linkgen::GenerateOptions options;
  options.size = 9;
  options.colors = 9;
  options.minLength = 4;
  uint64_t seed = 1;
  double slowest = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    linkgen::LinkRandom rng(seed++);
    auto made = linkgen::GenerateBoard<Solver>(rng, options);
    if (!made) {
      state.SkipWithError("no 9 x 9 board within the attempts");
      return;
    }
    benchmark::DoNotOptimize(made->cells.data());
    slowest = std::max(
        slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["slowest_ms"] = slowest;
}
BENCHMARK_TEMPLATE(BM_GenerateOne9x9, LinkSolver)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_TEMPLATE(BM_GenerateOne9x9, ReferenceLinkSolver)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
