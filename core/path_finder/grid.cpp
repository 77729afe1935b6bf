/*
 * Stores the cells column by column and answers which of them can be entered from a given cell.
 * The owner opens cells with setWalk, and a search then calls Clear and asks find for neighbours,
 * which it gets as pointers into the grid's own storage. Those pointers stay good because the
 * vectors are filled in the constructor and do not grow afterwards.
 */
#include "core/path_finder/grid.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace trio {

Grid::Grid(int col, int row) : row(std::max(row, 0)), col(std::max(col, 0)) {
  // `this->col` is the clamped member; the bare parameter may be negative and would turn into a
  // huge size_t.
  nodes.reserve(static_cast<size_t>(this->col));
  for (int x = 0; x < this->col; ++x) {
    std::vector<Node>& column = nodes.emplace_back();
    column.reserve(static_cast<size_t>(this->row));
    for (int y = 0; y < this->row; ++y) column.emplace_back(x, y, false);
  }
}

void Grid::CheckInside(int x, int y, const char* operation) const {
  if (isInside(x, y)) return;
  throw std::out_of_range(std::string("Grid::") + operation + ": (" + std::to_string(x) + ", " +
                          std::to_string(y) + ") lies outside the " + std::to_string(col) + " x " +
                          std::to_string(row) + " grid");
}

Node& Grid::getNode(int x, int y) {
  CheckInside(x, y, "getNode");
  return nodes[static_cast<size_t>(x)][static_cast<size_t>(y)];
}

void Grid::setWalk(int x, int y, bool isWalk) { getNode(x, y).isWalk = isWalk; }

bool Grid::isInside(int x, int y) const { return x >= 0 && y >= 0 && x < col && y < row; }

bool Grid::isWalk(int x, int y) const {
  // The bounds test must come first, since a coordinate of -1 would otherwise be cast to an
  // enormous index.
  return isInside(x, y) && nodes[static_cast<size_t>(x)][static_cast<size_t>(y)].isWalk;
}

void Grid::Clear() {
  for (std::vector<Node>& column : nodes) {
    for (Node& node : column) {
      if (node.isWalk) node.ResetSearch();
    }
  }
}

std::vector<Node*> Grid::find(const Node& node, DiagonalMovement diagonalMovement) {
  std::vector<Node*> neighbours;
  find(node, diagonalMovement, neighbours);
  return neighbours;
}

void Grid::find(const Node& node, DiagonalMovement diagonalMovement, std::vector<Node*>& neighbours) {
  const int x = node.x;
  const int y = node.y;
  neighbours.clear();
  neighbours.reserve(8);
  auto add = [&](int nx, int ny) {
    if (!isWalk(nx, ny)) return false;
    neighbours.push_back(&nodes[static_cast<size_t>(nx)][static_cast<size_t>(ny)]);
    return true;
  };

  // Straight neighbours are tested under every rule, because their results also decide the
  // diagonals below.
  const bool s0 = add(x, y + 1);
  const bool s1 = add(x + 1, y);
  const bool s2 = add(x, y - 1);
  const bool s3 = add(x - 1, y);

  bool d0 = false, d1 = false, d2 = false, d3 = false;
  switch (diagonalMovement) {
    case DiagonalMovement::ALWAYS:
      d0 = d1 = d2 = d3 = true;
      break;
    case DiagonalMovement::IFATMOSTONEOBSTACLE:
      // Each diagonal lies between two straight sides. If only the cell at y + 1 is open, s0 alone
      // is true: this rule allows d0 and d1, while ONLYWHENNOOBSTACLES allows none.
      d0 = s3 || s0;
      d1 = s0 || s1;
      d2 = s1 || s2;
      d3 = s2 || s3;
      break;
    case DiagonalMovement::ONLYWHENNOOBSTACLES:
      d0 = s3 && s0;
      d1 = s0 && s1;
      d2 = s1 && s2;
      d3 = s2 && s3;
      break;
    case DiagonalMovement::NEVER:
      break;
  }
  // A flag only permits the step; add still rejects a diagonal cell that is blocked or outside.
  if (d0) add(x - 1, y + 1);
  if (d1) add(x + 1, y + 1);
  if (d2) add(x + 1, y - 1);
  if (d3) add(x - 1, y - 1);
}

}  // namespace trio
