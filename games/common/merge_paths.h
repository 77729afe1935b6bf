// The paths the absorbed cells of a merge group take to the group's target, shared by the two
// number boards: a path-finder grid is cut out of the group's bounding box, only the group's
// cells are walkable, and each path runs from a cell to the target with no diagonal steps.
#pragma once

#include <vector>

#include "core/path_finder/a_vec2.h"

namespace trio {

// The path of one cell of a merge group to the group's target, both ends included (grid x is
// the column offset from the box's left column, grid y the row offset from its bottom row),
// and the board index of the cell it starts from.
struct PathRDM {
  std::vector<AVec2> paths;
  int index = -1;
};

// One path for every cell of `list` but `index`, sorted by node count, longest first (equal
// lengths keep the grid's order: bottom row first, left to right). Board indices are
// row * `columns` + col. Empty when `index` is not in the group.
std::vector<PathRDM> FindMergePaths(const std::vector<int>& list, int index, int columns);

// The board index one step along `entry`'s path from its cell; the cell itself for a path of
// fewer than two nodes.
int NextCellOnPath(const PathRDM& entry, int columns);

}  // namespace trio
