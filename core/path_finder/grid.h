// A rectangular grid of path-finder cells, owned by whoever searches it. x runs over `col`
// columns and y over `row` rows; every cell starts blocked and the owner opens the cells a
// path may use with setWalk.
#pragma once

#include <vector>

#include "core/path_finder/diagonal_movement.h"
#include "core/path_finder/path_node.h"

namespace trio {

class Grid {
 public:
  // Counts below zero give an empty grid.
  Grid(int col, int row);

  // Nodes point at each other through `parent`, so a copy would point into the original.
  // Moving keeps every node where it is.
  Grid(const Grid&) = delete;
  Grid& operator=(const Grid&) = delete;
  Grid(Grid&&) = default;
  Grid& operator=(Grid&&) = default;

  int getCol() const { return col; }
  int getRow() const { return row; }

  // Both throw std::out_of_range for coordinates outside the grid.
  Node& getNode(int x, int y);
  void setWalk(int x, int y, bool isWalk);

  bool isWalk(int x, int y) const;  // false outside the grid
  bool isInside(int x, int y) const;

  // Resets the search state of every walkable node; blocked nodes are left as they are.
  void Clear();

  // The walkable neighbours of `node`: the straight ones (up, right, down, left in y-up
  // terms), then the diagonals (-x+y, +x+y, +x-y, -x-y) as `diagonalMovement` allows.
  std::vector<Node*> find(const Node& node, DiagonalMovement diagonalMovement);
  // The same into `neighbours`, emptied first.
  void find(const Node& node, DiagonalMovement diagonalMovement, std::vector<Node*>& neighbours);

 private:
  void CheckInside(int x, int y, const char* operation) const;

  int row;
  int col;
  std::vector<std::vector<Node>> nodes;  // nodes[x][y]
};

}  // namespace trio
