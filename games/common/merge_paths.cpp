/*
 * Turns a merge group into walking paths: it measures the group's bounding box, opens the group's
 * cells in a grid of that size, and lets A* search from each cell to the target. The results carry
 * board indices, which NextCellOnPath needs to turn a grid step back into a board cell.
 */
#include "games/common/merge_paths.h"

#include <algorithm>
#include <climits>

#include "core/path_finder/a_star.h"
#include "core/path_finder/grid.h"
#include "games/common/board_types.h"

namespace trio {

std::vector<PathRDM> FindMergePaths(const std::vector<int>& list, int index, int columns) {
  std::vector<PathRDM> result;
  if (list.empty() || columns <= 0) return result;
  int minRow = INT_MAX, minCol = INT_MAX, maxRow = INT_MIN, maxCol = INT_MIN;
  for (const int cell : list) {
    minRow = std::min(minRow, cell / columns);
    maxRow = std::max(maxRow, cell / columns);
    minCol = std::min(minCol, cell % columns);
    maxCol = std::max(maxCol, cell % columns);
  }
  Grid grid(maxCol - minCol + 1, maxRow - minRow + 1);
  AVec2 end{-1, -1};
  std::vector<sGridRMD> records;
  for (int y = 0; y < grid.getRow(); ++y) {
    for (int x = 0; x < grid.getCol(); ++x) {
      // With 5 columns, group {6, 7, 12} and target 12, the box starts at row 1, column 1, and
      // cell 12 lies at x 1, y 1. Cell 6 gets 3 nodes (by way of 7) and cell 7 gets 2.
      const int cell = (minRow + y) * columns + minCol + x;
      if (std::find(list.begin(), list.end(), cell) == list.end()) continue;
      grid.setWalk(x, y, true);
      if (cell == index)
        end = {x, y};
      else
        records.push_back(sGridRMD{minRow + y, minCol + x, y, x});
    }
  }
  if (end.x < 0) return result;  // a target outside its group has no paths
  AStar finder(grid, DiagonalMovement::NEVER, HeuristicType::MANHATTAN);
  for (const sGridRMD& r : records) {
    PathRDM entry;
    entry.index = r.gameRow * columns + r.gameCol;
    for (const Node* step : finder.Find(AVec2{r.gridCol, r.gridRow}, end))
      entry.paths.push_back({step->x, step->y});
    result.push_back(std::move(entry));
  }
  std::stable_sort(result.begin(), result.end(),
                   [](const PathRDM& a, const PathRDM& b) { return a.paths.size() > b.paths.size(); });
  return result;
}

int NextCellOnPath(const PathRDM& entry, int columns) {
  if (entry.paths.size() < 2) return entry.index;
  const AVec2 from = entry.paths[0];
  const AVec2 next = entry.paths[1];
  // Only the difference of two nodes counts, so the box's offset drops out: from cell 6, one step
  // in x gives 6 + 0 * 5 + 1 = 7.
  return entry.index + (next.y - from.y) * columns + (next.x - from.x);
}

}  // namespace trio
