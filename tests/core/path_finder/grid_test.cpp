/*
 * Checks the grid that the path search walks on: cell addressing, bounds, the reset between
 * searches and the listing of neighbours. Cells are named (x, y), with the column count limiting x
 * and the row count limiting y. Neighbour cases run as one parameterised test that draws a 3 x 3
 * map, asks for the neighbours of its centre and compares them as text, so their order is checked
 * along with their presence.
 */
#include "core/path_finder/grid.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace trio {
namespace {

TEST(GridTest, NodesStartBlockedWithTheirCoordinates) {
  Grid grid(4, 2);  // four x values, two y values
  EXPECT_EQ(grid.getCol(), 4);
  EXPECT_EQ(grid.getRow(), 2);
  for (int x = 0; x < 4; ++x) {
    for (int y = 0; y < 2; ++y) {
      const Node& node = grid.getNode(x, y);
      EXPECT_EQ(node.x, x);
      EXPECT_EQ(node.y, y);
      EXPECT_FALSE(node.isWalk);
      EXPECT_FALSE(grid.isWalk(x, y));
      EXPECT_FALSE(node.isOpened || node.isClosed);
      EXPECT_EQ(node.parent, nullptr);
      EXPECT_EQ(node.f, 0.0f);
    }
  }
  // Uses the highest x and y of the 4 x 2 grid. The swapped pair (1,3) lies outside it, so mixing
  // up x and y would show.
  grid.setWalk(3, 1, true);
  EXPECT_TRUE(grid.isWalk(3, 1));
  EXPECT_TRUE(grid.getNode(3, 1).isWalk);
  EXPECT_FALSE(grid.isWalk(1, 3));
}

TEST(GridTest, OutsideCoordinatesAreNotWalkable) {
  Grid grid(3, 2);
  // With every cell walkable, a false answer below can only come from the bounds check.
  for (int x = 0; x < 3; ++x) {
    for (int y = 0; y < 2; ++y) grid.setWalk(x, y, true);
  }
  const struct {
    int x, y;
    bool inside;
  } cases[] = {{0, 0, true},  {2, 1, true},  {2, 0, true},  {-1, 0, false}, {0, -1, false},
               {3, 0, false}, {0, 2, false}, {1, 2, false}, {3, 1, false},  {-5, -5, false}};
  // The last valid index is the count minus one: in this 3 x 2 grid (2,1) is inside, while (3,0)
  // and (0,2) are just past the edge.
  for (const auto& c : cases) {
    EXPECT_EQ(grid.isInside(c.x, c.y), c.inside) << c.x << "," << c.y;
    EXPECT_EQ(grid.isWalk(c.x, c.y), c.inside) << c.x << "," << c.y;
  }
}

// Asking isWalk about an outside cell is allowed and gives false, but reaching for the node or
// changing it throws, so callers must check the bounds first.
TEST(GridTest, AccessOutsideTheGridThrowsOutOfRange) {
  Grid grid(3, 2);
  EXPECT_THROW(grid.getNode(3, 0), std::out_of_range);
  EXPECT_THROW(grid.getNode(0, 2), std::out_of_range);
  EXPECT_THROW(grid.getNode(-1, 0), std::out_of_range);
  EXPECT_THROW(grid.setWalk(0, -1, true), std::out_of_range);
  EXPECT_THROW(grid.setWalk(2, 2, true), std::out_of_range);
}

// A count of -3 is taken as 0 columns, and without columns not even (0,0) exists, whatever the row
// count.
TEST(GridTest, NegativeCountsGiveAnEmptyGrid) {
  Grid grid(-3, 4);
  EXPECT_EQ(grid.getCol(), 0);
  EXPECT_FALSE(grid.isInside(0, 0));
  EXPECT_THROW(grid.getNode(0, 0), std::out_of_range);
}

TEST(GridTest, ClearResetsOnlyWalkableNodes) {
  Grid grid(2, 1);
  grid.setWalk(0, 0, true);
  // Both nodes get the same leftovers, with themselves as a non-null parent, so that only
  // walkability can explain a difference after Clear.
  for (Node* node : {&grid.getNode(0, 0), &grid.getNode(1, 0)}) {
    node->g = 2.0f;
    node->h = 3.0f;
    node->f = 5.0f;
    node->isOpened = node->isClosed = true;
    node->parent = node;
  }
  grid.Clear();
  const Node& open = grid.getNode(0, 0);
  EXPECT_EQ(open.g + open.h + open.f, 0.0f);
  EXPECT_FALSE(open.isOpened || open.isClosed);
  EXPECT_EQ(open.parent, nullptr);
  EXPECT_TRUE(open.isWalk);

  // A blocked node keeps its costs, flags and parent link. A cell that gets blocked after a search
  // therefore still carries that search's data through Clear, and code following parent links must
  // not count on a full reset.
  const Node& blocked = grid.getNode(1, 0);
  EXPECT_EQ(blocked.f, 5.0f);
  EXPECT_TRUE(blocked.isOpened && blocked.isClosed);
  EXPECT_EQ(blocked.parent, &blocked);
}

// Neighbours of the centre of a 3 x 3 grid whose map lists the rows from y = 2 down to 0.
std::string Neighbours(const std::vector<std::string>& map, DiagonalMovement diagonal) {
  Grid grid(3, 3);
  // Row y = 0 is read from map[2], the bottom string.
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x)
      grid.setWalk(x, y, map[static_cast<size_t>(2 - y)][static_cast<size_t>(x)] != '#');
  }
  std::string text;
  for (const Node* n : grid.find(grid.getNode(1, 1), diagonal)) {
    if (!text.empty()) text += ' ';
    text += std::to_string(n->x) + "," + std::to_string(n->y);
  }
  return text;
}

struct NeighbourCase {
  // Becomes part of the test's name, so it must be unique in the suite and hold only letters,
  // digits or underscores.
  const char* name;
  std::vector<std::string> map;
  DiagonalMovement diagonal;
  const char* neighbours;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// NeighbourCase.
void PrintTo(const NeighbourCase& c, std::ostream* os) { *os << c.name; }

class GridFindTest : public testing::TestWithParam<NeighbourCase> {};

TEST_P(GridFindTest, ListsWalkableNeighboursInOrder) {
  const NeighbourCase& c = GetParam();
  EXPECT_EQ(Neighbours(c.map, c.diagonal), c.neighbours);
}

// Around (1,1) the expected order is up, right, down, left, then the diagonals up-left, up-right,
// down-right, down-left. Blocked cells drop out without shifting the rest.
const std::vector<std::string> kOpen = {"...", "...", "..."};
// Up (1,2) and right (2,1) blocked: the up-right diagonal has no open side, the up-left and
// down-right ones have one, the down-left one has two.
const std::vector<std::string> kCornerUp = {".#.", "..#", "..."};
// Right (2,1) and the up-right cell blocked: only the diagonals on the left have two open sides.
const std::vector<std::string> kRightWall = {"..#", "..#", "..."};
// All four straight neighbours are blocked, so each diagonal has two blocked sides: ALWAYS still
// lists all four, IFATMOSTONEOBSTACLE lists none.
const std::vector<std::string> kOnlyDiagonals = {".#.", "#.#", ".#."};

// On kCornerUp, ALWAYS keeps all four diagonals, IFATMOSTONEOBSTACLE drops 2,2 because 1,2 and 2,1
// are both blocked, and ONLYWHENNOOBSTACLES keeps just 0,0, whose sides 0,1 and 1,0 are open. A
// value that is no known mode gives straight steps only.
INSTANTIATE_TEST_SUITE_P(
    Modes, GridFindTest,
    testing::Values(
        NeighbourCase{"NeverOpen", kOpen, DiagonalMovement::NEVER, "1,2 2,1 1,0 0,1"},
        NeighbourCase{"AlwaysOpen", kOpen, DiagonalMovement::ALWAYS, "1,2 2,1 1,0 0,1 0,2 2,2 2,0 0,0"},
        NeighbourCase{"AtMostOneOpen", kOpen, DiagonalMovement::IFATMOSTONEOBSTACLE,
                      "1,2 2,1 1,0 0,1 0,2 2,2 2,0 0,0"},
        NeighbourCase{"NoObstaclesOpen", kOpen, DiagonalMovement::ONLYWHENNOOBSTACLES,
                      "1,2 2,1 1,0 0,1 0,2 2,2 2,0 0,0"},
        NeighbourCase{"UnknownOpen", kOpen, static_cast<DiagonalMovement>(0), "1,2 2,1 1,0 0,1"},
        NeighbourCase{"AlwaysCorner", kCornerUp, DiagonalMovement::ALWAYS, "1,0 0,1 0,2 2,2 2,0 0,0"},
        NeighbourCase{"AtMostOneCorner", kCornerUp, DiagonalMovement::IFATMOSTONEOBSTACLE,
                      "1,0 0,1 0,2 2,0 0,0"},
        NeighbourCase{"NoObstaclesCorner", kCornerUp, DiagonalMovement::ONLYWHENNOOBSTACLES, "1,0 0,1 0,0"},
        NeighbourCase{"AtMostOneRightWall", kRightWall, DiagonalMovement::IFATMOSTONEOBSTACLE,
                      "1,2 1,0 0,1 0,2 2,0 0,0"},
        NeighbourCase{"NoObstaclesRightWall", kRightWall, DiagonalMovement::ONLYWHENNOOBSTACLES,
                      "1,2 1,0 0,1 0,2 0,0"},
        NeighbourCase{"AlwaysSqueezes", kOnlyDiagonals, DiagonalMovement::ALWAYS, "0,2 2,2 2,0 0,0"},
        NeighbourCase{"AtMostOneBoxedIn", kOnlyDiagonals, DiagonalMovement::IFATMOSTONEOBSTACLE, ""}),
    [](const testing::TestParamInfo<NeighbourCase>& info) { return std::string(info.param.name); });

TEST(GridTest, FindAtTheEdgeLeavesOutOutsideCells) {
  Grid grid(2, 2);
  for (int x = 0; x < 2; ++x) {
    for (int y = 0; y < 2; ++y) grid.setWalk(x, y, true);
  }
  std::vector<Node*> found = grid.find(grid.getNode(0, 0), DiagonalMovement::ALWAYS);
  // Comparing addresses shows that the list points at the grid's own nodes, not at copies, so a
  // search can write its costs through it.
  EXPECT_EQ(found, (std::vector<Node*>{&grid.getNode(0, 1), &grid.getNode(1, 0), &grid.getNode(1, 1)}));
  found = grid.find(grid.getNode(1, 1), DiagonalMovement::ALWAYS);
  EXPECT_EQ(found, (std::vector<Node*>{&grid.getNode(1, 0), &grid.getNode(0, 1), &grid.getNode(0, 0)}));
  // Into a kept list: what it held before is gone.
  grid.find(grid.getNode(0, 0), DiagonalMovement::NEVER, found);
  EXPECT_EQ(found, (std::vector<Node*>{&grid.getNode(0, 1), &grid.getNode(1, 0)}));
}

}  // namespace
}  // namespace trio
