// What the end-to-end tests know of the colour-link board beyond the table and its solutions:
// where the board's cells sit on the design canvas (read from a tree dump), and the script that
// draws every colour's solution.
#pragma once

#include <string>
#include <vector>

#include "app/link_solution.h"

namespace trio::testing {

using Cell = CellPoint;
using Checkpoint = LinkCheckpoint;

// The shipped checkpoint `id`; id 0 when the table lacks it.
Checkpoint ReadCheckpoint(int id);

// Every colour drawn along its solution, with a short rest after each.
std::string SolveScript(const Checkpoint& cp, const std::vector<Cell>& at);

// The centres of the board's fixed cell pieces, in index order, from a tree dump.
std::vector<Cell> BoardCells(const std::vector<std::string>& tree);

}  // namespace trio::testing
