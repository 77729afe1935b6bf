// What the end-to-end tests know of the colour-link board: a checkpoint's solution read from the
// shipped table, where the board's cells sit on the design canvas (read from a tree dump), and
// the script drags that draw a colour's solution.
#pragma once

#include <string>
#include <vector>

#include "games/link/link_maps.h"

namespace trio::testing {

// A cell's centre in script coordinates.
struct Cell {
  double x, y;
};

struct Checkpoint {
  int id = 0, next = 0, level = 0, lv = 0, row = 0, col = 0, target = 0, award = 0;
  std::vector<LinkMapCell> cells;
};

// The shipped checkpoint `id`; id 0 when the table lacks it.
Checkpoint ReadCheckpoint(int id);

// A colour's cells from the end point next to its first path cell to the other end point.
std::vector<int> SolutionOf(const Checkpoint& cp, int color);

// One straight drag per run of the path: a turn ends a drag, and the next starts on that cell.
std::string DragsFor(const std::vector<int>& path, const std::vector<Cell>& at);

// Every colour drawn along its solution, with a short rest after each.
std::string SolveScript(const Checkpoint& cp, const std::vector<Cell>& at);

// The centres of the board's fixed cell pieces, in index order, from a tree dump.
std::vector<Cell> BoardCells(const std::vector<std::string>& tree);

}  // namespace trio::testing
