// The colour-link checkpoints of the shipped table and the drags that solve them, for the
// end-to-end tests that play the puzzle through the executable.
#pragma once

#include <string>
#include <vector>

#include "games/link/link_maps.h"

namespace trio::testing {

struct LinkCheckpoint {
  int id = 0, level = 0, lv = 0, next = 0, award = 0;
  int row = 0, col = 0, target = 0;
  std::vector<LinkMapCell> cells;
};

// Every checkpoint of assets/Config/G00301.json, in table order.
const std::vector<LinkCheckpoint>& LinkCheckpoints();
// nullptr when the table has no checkpoint `id`.
const LinkCheckpoint* FindLinkCheckpoint(int id);

// A colour's cells from the end point next to its first path cell to the other end point.
std::vector<int> SolutionOf(const LinkCheckpoint& cp, int color);

// Where a board cell sits in script coordinates.
struct CellPoint {
  double x, y;
};
// One straight drag per run of the path: a turn ends a drag, and the next starts on that cell.
std::string DragsFor(const std::vector<int>& path, const std::vector<CellPoint>& at);

}  // namespace trio::testing
