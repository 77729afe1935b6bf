// One search on an open 5 x 5 board and one on a 9 x 9 board with walls, as the games search:
// straight steps only, Manhattan estimate, one searcher reused on its grid.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/path_finder/a_star.h"

namespace {

using trio::AStar;
using trio::Grid;

Grid MakeGrid(const std::vector<std::string>& map) {
  const int row = static_cast<int>(map.size());
  const int col = static_cast<int>(map[0].size());
  Grid grid(col, row);
  for (int y = 0; y < row; ++y) {
    for (int x = 0; x < col; ++x)
      grid.setWalk(x, y, map[static_cast<size_t>(row - 1 - y)][static_cast<size_t>(x)] != '#');
  }
  return grid;
}

void RunSearches(benchmark::State& state, const std::vector<std::string>& map, trio::AVec2 start,
                 trio::AVec2 end) {
  Grid grid = MakeGrid(map);
  AStar finder(grid);
  if (finder.Find(start, end).empty()) {
    state.SkipWithError("the benchmark map has no path");
    return;
  }
  for (auto _ : state) {
    std::vector<trio::Node*> path = finder.Find(start, end);
    benchmark::DoNotOptimize(path.data());
  }
}

void BM_FindOpen5x5(benchmark::State& state) {
  RunSearches(state, {".....", ".....", ".....", ".....", "....."}, {0, 0}, {4, 4});
}
BENCHMARK(BM_FindOpen5x5);

void BM_FindWalls9x9(benchmark::State& state) {
  RunSearches(state,
              {
                  "........#",
                  ".#######.",
                  ".#.....#.",
                  ".#.###.#.",
                  ".#.#.#.#.",
                  ".#.#...#.",
                  ".#.#####.",
                  ".#.......",
                  "...######",
              },
              {0, 0}, {4, 4});
}
BENCHMARK(BM_FindWalls9x9);

}  // namespace
