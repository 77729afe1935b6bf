// The colour-link content checks: proving all 300 shipped checkpoints (layout and uniqueness), and
// generating one 9 x 9 checkpoint with 9 colours as the level tool does.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/configs.h"
#include "platform/resources/resources.h"
#include "tools/linkgen/link_board.h"
#include "tools/linkgen/link_check.h"
#include "tools/linkgen/link_generator.h"
#include "tools/linkgen/link_solver.h"

namespace {

struct Shipped {
  int rows, cols, target;
  std::string maps;
};

void BM_CheckAllShippedCheckpoints(benchmark::State& state) {
  const trio::ConfigLoadResult loaded = trio::Configs::LoadConfig(engine::Resources(TRIO_SOURCE_ASSETS));
  std::vector<Shipped> all;
  for (const trio::TG00301& c : trio::Configs::TG00301) all.push_back({c.Row, c.Col, c.Target, c.Maps});
  trio::Configs::Clear();
  if (!loaded.ok || all.empty()) {
    state.SkipWithError("the shipped checkpoints do not load");
    return;
  }
  for (auto _ : state) {
    int unique = 0;
    for (const Shipped& c : all) {
      std::string error;
      const auto cells = linkgen::ParseMaps(c.maps, error);
      if (!cells) continue;
      const linkgen::SolvedBoard board = linkgen::CheckSolvedBoard(c.rows, c.cols, c.target, *cells);
      if (!board.problems.empty()) continue;
      unique += linkgen::LinkSolver(c.rows, c.cols, board.EndPoints()).Count(2).solutions == 1;
    }
    if (unique != static_cast<int>(all.size())) {
      state.SkipWithError("a shipped checkpoint fails its check");
      return;
    }
    benchmark::DoNotOptimize(unique);
  }
}
BENCHMARK(BM_CheckAllShippedCheckpoints)->Unit(benchmark::kMillisecond);

void BM_GenerateOne9x9(benchmark::State& state) {
  linkgen::GenerateOptions options;
  options.size = 9;
  options.colors = 9;
  options.minLength = 4;
  uint64_t seed = 1;
  for (auto _ : state) {
    // A fresh seed each round, from a fixed series, so the figure is an average over boards.
    linkgen::LinkRandom rng(seed++);
    auto made = linkgen::GenerateBoard(rng, options);
    if (!made) {
      state.SkipWithError("no 9 x 9 board within the attempts");
      return;
    }
    benchmark::DoNotOptimize(made->cells.data());
  }
}
BENCHMARK(BM_GenerateOne9x9)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);

}  // namespace
